#include "ppt/om/headers_footers.h"

#include <QDate>
#include <vector>

#include "ppt/model/header_footer.h"
#include "ppt/model/presentation_part.h"
#include "ppt/model/slide_part.h"
#include "ppt/om/document_edits.h"
#include "ppt/om/enums.h"
#include "ppt/opc/package.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt {

namespace {

using model::HeaderFooterKind;
using model::SlidePartKind;

HeaderFooterKind kindOf(int kind)
{
    return static_cast<HeaderFooterKind>(kind);
}

QString kindName(HeaderFooterKind kind)
{
    switch (kind) {
    case HeaderFooterKind::SlideNumber:
        return QStringLiteral("幻灯片编号");
    case HeaderFooterKind::Footer:
        return QStringLiteral("页脚");
    case HeaderFooterKind::DateAndTime:
        return QStringLiteral("日期和时间");
    case HeaderFooterKind::Header:
        return QStringLiteral("页眉");
    }
    return {};
}

bool toBool(const char* member, int value)
{
    if (value != msoTrue && value != msoCTrue && value != msoFalse)
        throw detail::invalidArgument(member, QStringLiteral("无效的值 %1").arg(value));
    return value != msoFalse;
}

// The text a date field shows until PowerPoint or LibreOffice update it.
QString shownDate(int format)
{
    const QDate today = QDate::currentDate();
    switch (format) {
    case ppDateTimedMMMMyyyy:
        return today.toString(QStringLiteral("d MMMM yyyy"));
    case ppDateTimeMMMMdyyyy:
        return today.toString(QStringLiteral("MMMM d, yyyy"));
    default:
        return today.toString(QStringLiteral("M/d/yyyy"));
    }
}

// One header or footer of one part, with the members shared by slides and masters.
class Target {
public:
    Target(const detail::ObjectHandle& handle, int kind, const char* member)
        : handle_(handle), kind_(kindOf(kind)), member_(member)
    {
        handle_.check(member);
        partKind_ = detail::guarded(member, [&] { return model::slidePartKind(*handle_.part); });
    }

    opc::Part& part() const { return *handle_.part; }
    HeaderFooterKind kind() const { return kind_; }
    bool isSlide() const { return partKind_ == SlidePartKind::Slide; }
    bool isNotesMaster() const { return partKind_ == SlidePartKind::NotesMaster; }

    pugi::xml_node own() const { return model::headerFooterPlaceholder(part(), kind_); }
    // The master's placeholder; fails with " Invalid request" when the master has none.
    pugi::xml_node requireOwn() const
    {
        const pugi::xml_node shape = own();
        if (!shape)
            throw detail::invalidRequest(member_, QStringLiteral("母版没有%1占位符").arg(kindName(kind_)));
        return shape;
    }

    detail::PendingHeaderFooter& pending() const
    {
        return handle_.document->edits().pendingHeaderFooters[{&part(), static_cast<int>(kind_)}];
    }

    // The parts a master's change reaches: its layouts, or the notes master's notes slides.
    std::vector<opc::Part*> dependents() const
    {
        if (isNotesMaster()) {
            std::vector<opc::Part*> notes;
            opc::Part& presentation = handle_.document->package(member_).mainPart();
            for (opc::Part* slide : model::slideParts(presentation)) {
                if (opc::Part* n = model::notesSlideOf(*slide))
                    notes.push_back(n);
            }
            return notes;
        }
        return model::layoutParts(part());
    }

    int slideNumber() const
    {
        opc::Part& presentation = handle_.document->package(member_).mainPart();
        const std::vector<opc::Part*> slides = model::slideParts(presentation);
        const int first = xml::attribute(presentation.xml().document_element(), {}, "firstSlideNum").as_int(1);
        for (std::size_t i = 0; i < slides.size(); ++i) {
            if (slides[i] == &part())
                return first + static_cast<int>(i);
        }
        return first;
    }

    const char* member() const { return member_; }

private:
    const detail::ObjectHandle& handle_;
    HeaderFooterKind kind_;
    const char* member_;
    SlidePartKind partKind_;
};

void requireDate(const Target& t)
{
    if (t.kind() != HeaderFooterKind::DateAndTime)
        throw detail::invalidRequest(t.member(), QStringLiteral("只有日期和时间有格式"));
}

// Writes the date content of a placeholder from the values in force.
void applyDate(pugi::xml_node shape, bool useFormat, int format, const QString& text)
{
    if (useFormat)
        model::setDateField(shape, format, shownDate(format));
    else
        model::setPlaceholderText(shape, text);
}

// What a newly shown placeholder of a slide gets from the values written before.
void applyPending(const Target& t, pugi::xml_node shape)
{
    const detail::PendingHeaderFooter& p = t.pending();
    switch (t.kind()) {
    case HeaderFooterKind::SlideNumber:
        model::ensureSlideNumberField(shape, t.slideNumber());
        break;
    case HeaderFooterKind::DateAndTime:
        if (p.useFormat || p.format || p.text) {
            const bool useFormat = p.useFormat.value_or(!p.text.has_value());
            applyDate(shape, useFormat, p.format.value_or(ppDateTimeMdyy),
                      p.text.value_or(model::placeholderText(shape)));
        }
        break;
    default:
        if (p.text)
            model::setPlaceholderText(shape, *p.text);
        break;
    }
}

void showOnSlide(const Target& t, bool shown)
{
    pugi::xml_node shape = t.own();
    if (!shown) {
        if (shape)
            model::removeShapeElement(t.part(), shape);
        return;
    }
    if (shape)
        return;
    const model::InheritedShape source = model::headerFooterSource(t.part(), t.kind());
    if (!source.part)
        throw detail::invalidRequest(t.member(),
                                     QStringLiteral("幻灯片的版式和母版都没有%1占位符").arg(kindName(t.kind())));
    shape = model::addHeaderFooterPlaceholder(t.part(), source);
    applyPending(t, shape);
}

void showOnMaster(const Target& t, bool shown)
{
    if (shown)
        t.requireOwn();
    if (model::setHeaderFooterFlag(t.part(), t.kind(), shown))
        t.part().markChanged();
    for (opc::Part* dependent : t.dependents()) {
        if (t.isNotesMaster()) {
            // Notes pages draw their own placeholders, copied from the notes master.
            pugi::xml_node shape = model::headerFooterPlaceholder(*dependent, t.kind());
            if (shown && !shape)
                model::addHeaderFooterPlaceholder(*dependent, {&t.part(), t.own()});
            else if (!shown && shape)
                model::removeShapeElement(*dependent, shape);
        } else if (xml::child(dependent->xml().document_element(), xml::ns::pml, "hf")) {
            if (model::setHeaderFooterFlag(*dependent, t.kind(), shown))
                dependent->markChanged();
        }
    }
}

// Runs write on the master's placeholder and on the same placeholder of every layout (or
// notes page) that has one, so that what new slides copy says the same.
template <class Write>
void writeMasterContent(const Target& t, Write&& write)
{
    write(t.requireOwn());
    t.part().markChanged();
    for (opc::Part* dependent : t.dependents()) {
        if (pugi::xml_node shape = model::headerFooterPlaceholder(*dependent, t.kind())) {
            write(shape);
            dependent->markChanged();
        }
    }
}

} // namespace

int HeaderFooter::Visible() const
{
    const Target t(handle_, kind_, "HeaderFooter.Visible");
    return detail::guarded(t.member(), [&] {
        if (t.isSlide())
            return t.own() ? msoTrue : msoFalse;
        return t.own() && model::headerFooterFlag(t.part(), t.kind()) ? msoTrue : msoFalse;
    });
}

void HeaderFooter::setVisible(int value)
{
    const Target t(handle_, kind_, "HeaderFooter.Visible");
    const bool shown = toBool(t.member(), value);
    detail::guarded(t.member(), [&] {
        if (t.isSlide())
            showOnSlide(t, shown);
        else
            showOnMaster(t, shown);
    });
}

QString HeaderFooter::Text() const
{
    const Target t(handle_, kind_, "HeaderFooter.Text");
    return detail::guarded(t.member(), [&] {
        if (const pugi::xml_node shape = t.own())
            return model::placeholderText(shape);
        if (!t.isSlide())
            t.requireOwn();
        return t.pending().text.value_or(QString());
    });
}

void HeaderFooter::setText(const QString& value)
{
    const Target t(handle_, kind_, "HeaderFooter.Text");
    if (t.kind() == HeaderFooterKind::SlideNumber)
        throw detail::invalidRequest(t.member(), QStringLiteral("幻灯片编号的文字由编号决定"));
    detail::guarded(t.member(), [&] {
        t.pending().text = value;
        // A date shown as a field keeps the field; the text shows once UseFormat is off.
        const auto write = [&](pugi::xml_node shape) {
            if (t.kind() != HeaderFooterKind::DateAndTime || !model::dateFieldFormat(shape))
                model::setPlaceholderText(shape, value);
        };
        if (!t.isSlide()) {
            writeMasterContent(t, write);
        } else if (const pugi::xml_node shape = t.own()) {
            write(shape);
            t.part().markChanged();
        }
    });
}

int HeaderFooter::UseFormat() const
{
    const Target t(handle_, kind_, "HeaderFooter.UseFormat");
    requireDate(t);
    return detail::guarded(t.member(), [&] {
        if (const pugi::xml_node shape = t.own())
            return model::dateFieldFormat(shape) ? msoTrue : msoFalse;
        if (!t.isSlide())
            t.requireOwn();
        return t.pending().useFormat.value_or(true) ? msoTrue : msoFalse;
    });
}

void HeaderFooter::setUseFormat(int value)
{
    const Target t(handle_, kind_, "HeaderFooter.UseFormat");
    requireDate(t);
    const bool useFormat = toBool(t.member(), value);
    detail::guarded(t.member(), [&] {
        detail::PendingHeaderFooter& p = t.pending();
        p.useFormat = useFormat;
        const auto write = [&](pugi::xml_node shape) {
            const std::optional<int> current = model::dateFieldFormat(shape);
            if (useFormat == current.has_value())
                return;
            applyDate(shape, useFormat, p.format.value_or(current.value_or(ppDateTimeMdyy)),
                      p.text.value_or(useFormat ? QString() : model::placeholderText(shape)));
        };
        if (!t.isSlide()) {
            writeMasterContent(t, write);
        } else if (const pugi::xml_node shape = t.own()) {
            write(shape);
            t.part().markChanged();
        }
    });
}

int HeaderFooter::Format() const
{
    const Target t(handle_, kind_, "HeaderFooter.Format");
    requireDate(t);
    return detail::guarded(t.member(), [&] {
        const pugi::xml_node shape = t.own();
        if (!shape && !t.isSlide())
            t.requireOwn();
        if (shape) {
            if (const std::optional<int> format = model::dateFieldFormat(shape))
                return *format;
        }
        return t.pending().format.value_or(ppDateTimeMdyy);
    });
}

void HeaderFooter::setFormat(int value)
{
    const Target t(handle_, kind_, "HeaderFooter.Format");
    requireDate(t);
    if (model::dateFieldType(value).empty())
        throw detail::invalidArgument(t.member(), QStringLiteral("无效的日期格式 %1").arg(value));
    detail::guarded(t.member(), [&] {
        t.pending().format = value;
        const auto write = [&](pugi::xml_node shape) {
            if (model::dateFieldFormat(shape))
                model::setDateField(shape, value, shownDate(value));
        };
        if (!t.isSlide()) {
            writeMasterContent(t, write);
        } else if (const pugi::xml_node shape = t.own()) {
            write(shape);
            t.part().markChanged();
        }
    });
}

HeaderFooter HeadersFooters::item(const char* member, int kind) const
{
    handle_.check(member);
    return HeaderFooter(handle_, kind);
}

HeaderFooter HeadersFooters::SlideNumber() const
{
    return item("HeadersFooters.SlideNumber", static_cast<int>(HeaderFooterKind::SlideNumber));
}

HeaderFooter HeadersFooters::Footer() const
{
    return item("HeadersFooters.Footer", static_cast<int>(HeaderFooterKind::Footer));
}

HeaderFooter HeadersFooters::DateAndTime() const
{
    return item("HeadersFooters.DateAndTime", static_cast<int>(HeaderFooterKind::DateAndTime));
}

HeaderFooter HeadersFooters::Header() const
{
    return item("HeadersFooters.Header", static_cast<int>(HeaderFooterKind::Header));
}

void HeadersFooters::Clear()
{
    constexpr const char* member = "HeadersFooters.Clear";
    for (HeaderFooterKind kind : {HeaderFooterKind::DateAndTime, HeaderFooterKind::Footer,
                                  HeaderFooterKind::SlideNumber, HeaderFooterKind::Header}) {
        const Target t(handle_, static_cast<int>(kind), member);
        detail::guarded(member, [&] {
            t.pending() = {};
            if (t.isSlide())
                showOnSlide(t, false);
            else if (t.own() || model::headerFooterFlag(t.part(), kind))
                showOnMaster(t, false);
        });
    }
}

} // namespace ppt

// The accessors of the objects that have headers and footers.

#include "ppt/om/master.h"
#include "ppt/om/slide.h"

namespace ppt {

HeadersFooters Master::HeadersFooters() const
{
    handle_.check("Master.HeadersFooters");
    return ppt::HeadersFooters(handle_);
}

HeadersFooters Slide::HeadersFooters() const
{
    constexpr const char* member = "Slide.HeadersFooters";
    check(member);
    if (notes_)
        throw detail::invalidRequest(member, QStringLiteral("备注页的页眉页脚由备注母版设置"));
    return ppt::HeadersFooters(handle_);
}

} // namespace ppt
