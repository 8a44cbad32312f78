#pragma once
// The built-in document properties of a presentation (its summary and its statistics),
// reached by name as in the desktop application: Item("Author").Value.
//
// Text properties (Title, Subject, Author, Manager, Company, Category, Keywords, Comments,
// Hyperlink base) read "" when the file keeps none. The counts (Number of slides, Number of
// words, Number of paragraphs) are the numbers the file keeps, which Save refreshes from the
// content (ppt/model/document_statistics.h says how words are counted); a file that keeps
// none gives the count of its content. "Number of pages" exists but has no value for a
// presentation: reading it fails, as it does in the desktop application.

#include <QString>
#include <QVariant>
#include <memory>

#include "ppt/om/automation_error.h"

namespace ppt {

namespace detail {
class PresentationDocument;
}

class DocumentProperty {
public:
    DocumentProperty() = default;
    DocumentProperty(std::shared_ptr<detail::PresentationDocument> document, QString name);

    QString Name() const;
    // A QString for a text property, an int for a count. Throws AutomationError when the
    // property has no value for a presentation or the presentation is closed.
    QVariant Value() const;
    // Writes the value as text (a count as its number); the change is saved by Save.
    void setValue(const QVariant& value);

private:
    std::shared_ptr<detail::PresentationDocument> document_;
    QString name_;
};

class DocumentProperties {
public:
    DocumentProperties() = default;
    explicit DocumentProperties(std::shared_ptr<detail::PresentationDocument> document);

    // The property of that built-in name (letter case does not matter); AutomationError for
    // a name that is no built-in property.
    DocumentProperty Item(const QString& Name) const;

private:
    std::shared_ptr<detail::PresentationDocument> document_;
};

} // namespace ppt
