#pragma once
// One open presentation. A Presentation is a cheap handle (copy it freely); all copies refer
// to the same document, and every member throws AutomationError once it was closed.

#include <QString>
#include <memory>

#include "ppt/om/automation_error.h"
#include "ppt/om/enums.h"

namespace ppt {

namespace detail {
class PresentationDocument;
}

class Designs;
class DocumentProperties;
class Master;
class PageSetup;
class PrintOptions;
class Slides;

class Presentation {
public:
    Presentation() = default;
    explicit Presentation(std::shared_ptr<detail::PresentationDocument> document);

    // The path of the file, or the name alone for an untitled presentation.
    QString FullName() const;
    // The file name without its folder.
    QString Name() const;

    // Writes the presentation back to its own file in its own format.
    void Save();
    // Writes the presentation to FileName in FileFormat (a PpSaveAsFileType); the presentation
    // then belongs to that file. A relative FileName is taken in the user's documents folder
    // (documents_folder.h); FullName then gives the whole path. EmbedTrueTypeFonts (an MsoTriState) is accepted and ignored.
    void SaveAs(const QString& FileName, int FileFormat, int EmbedTrueTypeFonts = msoTriStateMixed);
    // Closes at once, discarding unsaved changes.
    void Close();

    // The password needed to open the file (presentation_protection.cpp): from the next Save
    // on, the file is written encrypted; "" writes it unencrypted again. A legacy .ppt cannot
    // take one here, and its Save then fails rather than write it unprotected.
    void setPassword(const QString& value);
    // The password needed to change the presentation: its verifier goes into the presentation
    // part (the file stays unencrypted); "" removes it. Legacy .ppt as above.
    void setWritePassword(const QString& value);
    // msoTrue when there is nothing to save; msoFalse after a change. Setting msoFalse makes
    // the next Save write the file even without a change; msoTrue only clears that mark.
    int Saved() const;
    void setSaved(int value);
    // Title, author, the counts ... by name (document_properties.h).
    ppt::DocumentProperties BuiltInDocumentProperties() const;

    // One design for each slide master (presentation_structure.cpp).
    ppt::Designs Designs() const;
    // The first design's slide master.
    ppt::Master SlideMaster() const;
    // Always msoFalse: a .pptx has no title master.
    int HasTitleMaster() const;
    // Fails with " Invalid request": a .pptx has no title master (presentation_masters.cpp).
    ppt::Master TitleMaster() const;
    // The notes master, added from the standard one when the presentation has none.
    ppt::Master NotesMaster() const;
    ppt::Slides Slides() const;

    // Slide size, first slide number and orientations (page_setup.h).
    ppt::PageSetup PageSetup() const;
    // How PrintOut prints (print_options.h).
    ppt::PrintOptions PrintOptions() const;
    // Prints slides From to To (1-based; -1 for the first and the last) through LibreOffice to
    // the default printer as one job, or into the file PrintToFile (a PDF) when it is not
    // empty. Copies 0 and Collate -99 take the print options' values (print_out.cpp).
    void PrintOut(int From = -1, int To = -1, const QString& PrintToFile = {}, int Copies = 0, int Collate = -99);

    // True for a default-constructed handle.
    bool isNull() const { return document_ == nullptr; }
    friend bool operator==(const Presentation& a, const Presentation& b) { return a.document_ == b.document_; }

    // The shared document, for the object-model classes built on the package.
    const std::shared_ptr<detail::PresentationDocument>& document() const { return document_; }

private:
    detail::PresentationDocument& require(const char* member) const;
    std::shared_ptr<detail::PresentationDocument> document_;
};

} // namespace ppt
