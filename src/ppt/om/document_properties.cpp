#include "ppt/om/document_properties.h"

#include "ppt/model/document_properties.h"
#include "ppt/model/document_statistics.h"
#include "ppt/om/object_handle.h"
#include "ppt/om/presentation_document.h"
#include "ppt/opc/package.h"

namespace ppt {

namespace {

// The built-in names the desktop application knows for a presentation; only some of them are
// kept in the file.
const char16_t* const kBuiltInNames[] = {
    u"Title", u"Subject", u"Author", u"Keywords", u"Comments", u"Template", u"Last author", u"Revision number",
    u"Application name", u"Last print date", u"Creation date", u"Last save time", u"Total editing time",
    u"Number of pages", u"Number of words", u"Number of characters", u"Security", u"Category", u"Format",
    u"Manager", u"Company", u"Number of bytes", u"Number of lines", u"Number of paragraphs", u"Number of slides",
    u"Number of notes", u"Number of hidden Slides", u"Number of multimedia clips", u"Hyperlink base",
    u"Number of characters (with spaces)",
};

QString canonicalName(const QString& name)
{
    for (const char16_t* n : kBuiltInNames)
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(n);
    return {};
}

bool isCount(const QString& name) { return name.startsWith(QStringLiteral("Number of")); }

detail::PresentationDocument& require(const std::shared_ptr<detail::PresentationDocument>& document,
                                      const char* member)
{
    if (!document || !document->isOpen())
        throw detail::objectGone(member);
    return *document;
}

AutomationError noValue(const char* member, const QString& name)
{
    return AutomationError(errnum::failed,
                           QString::fromLatin1(member) + QStringLiteral(": 演示文稿没有“%1”属性的值").arg(name));
}

int computedCount(opc::Package& package, const QString& name)
{
    const model::DocumentCounts counts = model::countContent(package);
    if (name == QLatin1String("Number of slides"))
        return counts.slides;
    if (name == QLatin1String("Number of words"))
        return counts.words;
    return counts.paragraphs;
}

} // namespace

DocumentProperty::DocumentProperty(std::shared_ptr<detail::PresentationDocument> document, QString name)
    : document_(std::move(document)), name_(std::move(name))
{
}

QString DocumentProperty::Name() const { return name_; }

QVariant DocumentProperty::Value() const
{
    constexpr const char* member = "DocumentProperty.Value";
    opc::Package& package = require(document_, member).package(member);
    const auto field = model::propertyField(name_);
    if (!field)
        throw noValue(member, name_);
    return detail::guarded(member, [&]() -> QVariant {
        const std::optional<QString> kept = model::readProperty(package, *field);
        if (!isCount(name_))
            return kept.value_or(QString());
        bool ok = false;
        const int number = kept ? kept->trimmed().toInt(&ok) : 0;
        return ok && number >= 0 ? number : computedCount(package, name_);
    });
}

void DocumentProperty::setValue(const QVariant& value)
{
    constexpr const char* member = "DocumentProperty.Value";
    detail::PresentationDocument& doc = require(document_, member);
    opc::Package& package = doc.package(member);
    const auto field = model::propertyField(name_);
    if (!field)
        throw AutomationError(errnum::failed, QString::fromLatin1(member) +
                                                  QStringLiteral(": 演示文稿不能保存“%1”属性").arg(name_));
    QString text = value.toString();
    if (isCount(name_)) {
        bool ok = false;
        const int number = text.trimmed().toInt(&ok);
        if (!ok || number < 0)
            throw detail::invalidArgument(member, QStringLiteral("“%1”的值必须是非负整数").arg(name_));
        text = QString::number(number);
    }
    detail::guarded(member, [&] { model::writeProperty(package, *field, text); });
}

DocumentProperties::DocumentProperties(std::shared_ptr<detail::PresentationDocument> document)
    : document_(std::move(document))
{
}

DocumentProperty DocumentProperties::Item(const QString& Name) const
{
    constexpr const char* member = "DocumentProperties.Item";
    require(document_, member);
    const QString name = canonicalName(Name);
    if (name.isEmpty())
        throw detail::invalidArgument(member, QStringLiteral("没有名为“%1”的内置属性").arg(Name));
    return DocumentProperty(document_, name);
}

} // namespace ppt
