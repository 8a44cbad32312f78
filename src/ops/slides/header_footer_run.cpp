/*
 * Applies the chosen slide number, footer and date settings to the title master, the slide master
 * and the slides, and header and footer texts to the notes master. Nearly every request to the
 * presentation is wrapped in its own attempt on the shared error state, so one that is refused
 * does not keep the later ones from being tried. The masters are handled before the slides, and
 * each slide is cleared before it is written. The run parameters at the end tie this action to the
 * run.
 */
#include "ops/slides/header_footer_run.h"

#include <vector>

#include "ppt/om/enums.h"
#include "ppt/om/headers_footers.h"
#include "ppt/om/master.h"
#include "ppt/om/presentation.h"
#include "ppt/om/slide.h"
#include "ppt/om/slides.h"

namespace ops::slides {

namespace {

using HeadersFootersOf = std::function<ppt::HeadersFooters()>;

// Runs body on the headers and footers `of` gives, when they can be obtained.
void withHeadersFooters(const HeadersFootersOf& of, ErrorState& errors,
                        const std::function<void(const ppt::HeadersFooters&)>& body)
{
    // Filled inside the attempt, so the body never sees the empty object: when fetching fails, the
    // body is skipped.
    ppt::HeadersFooters hf;
    if (errors.attempt([&] { hf = of(); }))
        body(hf);
}

// An unchecked box writes nothing, which differs from hiding: with the box checked and the hide
// option chosen, msoFalse is written.
void slideNumber(const HeaderFooterInputs& in, const ppt::HeadersFooters& hf, ErrorState& errors)
{
    if (in.slideNumber()) {
        const int value = in.showSlideNumber() ? ppt::msoTrue : ppt::msoFalse;
        errors.attempt([&] { hf.SlideNumber().setVisible(value); });
    }
}

// The footer of the slide master and the slides: its text only where it reads back visible.
void checkedFooter(const HeaderFooterInputs& in, const ppt::HeadersFooters& hf, ErrorState& errors)
{
    if (!in.footer())
        return;
    // Visibility has to be set first, because the check below reads it back. Where the footer does
    // not become visible, the text is not attempted.
    errors.attempt([&] { hf.Footer().setVisible(ppt::msoTrue); });
    if (errors.test([&] { return hf.Footer().Visible() != 0; }))
        errors.attempt([&] { hf.Footer().setText(in.footerText()); });
}

// Fetches the date item once and passes it on, so a failure here skips all four writes together.
void fixedDate(const HeaderFooterInputs& in, const ppt::HeadersFooters& hf, DateWriteOrder order, ErrorState& errors)
{
    if (!in.dateTime())
        return;
    ppt::HeaderFooter date;
    if (errors.attempt([&] { date = hf.DateAndTime(); }))
        SetFixedDateText(date, in.dateText(), order, errors);
}

void slideMasterOrSlide(const HeaderFooterInputs& in, const ppt::HeadersFooters& hf, ErrorState& errors)
{
    slideNumber(in, hf, errors);
    checkedFooter(in, hf, errors);
    fixedDate(in, hf, DateWriteOrder::FormatBeforeText, errors);
}

// The title master is optional, so its presence is tested before it is requested. Unlike on the
// slides, the footer text is written without reading the visibility back, and the date text goes
// in before the format.
void titleMaster(const HeaderFooterInputs& in, const ppt::Presentation& presentation, ErrorState& errors)
{
    if (!errors.test([&] { return presentation.HasTitleMaster() != 0; }))
        return;
    withHeadersFooters([&] { return presentation.TitleMaster().HeadersFooters(); }, errors,
                       [&](const ppt::HeadersFooters& hf) {
                           slideNumber(in, hf, errors);
                           if (in.footer()) {
                               errors.attempt([&] { hf.Footer().setVisible(ppt::msoTrue); });
                               errors.attempt([&] { hf.Footer().setText(in.footerText()); });
                           }
                           fixedDate(in, hf, DateWriteOrder::TextBeforeFormat, errors);
                       });
}

void notesMaster(const HeaderFooterInputs& in, const ppt::Presentation& presentation, ErrorState& errors)
{
    // A presentation without a notes master gets one only when something is set on it.
    if (!in.noteHeader() && !in.noteFooter())
        return;
    withHeadersFooters([&] { return presentation.NotesMaster().HeadersFooters(); }, errors,
                       [&](const ppt::HeadersFooters& hf) {
                           if (in.noteHeader()) {
                               // On the notes master the text is written before the item is made
                               // visible, and the two writes are attempted separately.
                               errors.attempt([&] { hf.Header().setText(in.noteHeaderText()); });
                               errors.attempt([&] { hf.Header().setVisible(ppt::msoTrue); });
                           }
                           if (in.noteFooter()) {
                               errors.attempt([&] { hf.Footer().setText(in.noteFooterText()); });
                               errors.attempt([&] { hf.Footer().setVisible(ppt::msoTrue); });
                           }
                       });
}

} // namespace

// UseFormat is switched off first, which selects fixed text over a date that updates itself, and
// Visible comes last. Only the middle two writes depend on the order. The parameter is const, so
// the setters are called on a local copy, which must refer to the same item in the presentation.
void SetFixedDateText(const ppt::HeaderFooter& dateAndTime, const QString& text, DateWriteOrder order,
                      ErrorState& errors)
{
    ppt::HeaderFooter date = dateAndTime;
    errors.attempt([&] { date.setUseFormat(ppt::msoFalse); });
    if (order == DateWriteOrder::TextBeforeFormat) {
        errors.attempt([&] { date.setText(text); });
        errors.attempt([&] { date.setFormat(ppt::ppDateTimeMdyy); });
    } else {
        errors.attempt([&] { date.setFormat(ppt::ppDateTimeMdyy); });
        errors.attempt([&] { date.setText(text); });
    }
    errors.attempt([&] { date.setVisible(ppt::msoTrue); });
}

void headerFooterAction(const HeaderFooterInputs& in, const ppt::Presentation& presentation, ErrorState& errors)
{
    titleMaster(in, presentation, errors);
    withHeadersFooters([&] { return presentation.SlideMaster().HeadersFooters(); }, errors,
                       [&](const ppt::HeadersFooters& hf) { slideMasterOrSlide(in, hf, errors); });
    notesMaster(in, presentation, errors);

    std::vector<ppt::Slide> slides;
    // The slides are collected before any is changed, so the edits do not run inside the walk. If
    // the walk fails part way, for instance after 3 of 5 slides, those 3 are still processed.
    errors.attempt([&] {
        for (const ppt::Slide& slide : presentation.Slides())
            slides.push_back(slide);
    });
    for (const ppt::Slide& slide : slides) {
        withHeadersFooters([&] { return slide.HeadersFooters(); }, errors, [&](const ppt::HeadersFooters& hf) {
            // Every slide starts from no header or footer, whatever is checked.
            errors.attempt([&] { ppt::HeadersFooters(hf).Clear(); });
            // Because of the clearing, only checked items return: with just the footer checked, a
            // slide ends up without a number or date.
            slideMasterOrSlide(in, hf, errors);
        });
    }
}

RunParameters headerFooterRun(HeaderFooterInputs inputs)
{
    RunParameters p;
    p.SkipBlankEntries = false;
    // The inputs are captured by value, so the caller's struct may go away. The callbacks in it
    // are called again for each presentation and so give the values of that moment.
    p.Action = [inputs](DocumentContext& doc) { headerFooterAction(inputs, doc.presentation, doc.errors()); };
    p.CloseMode = {true, CloseAt::AfterAction};
    p.OperationName = QStringLiteral("页眉页脚、编号设置");
    p.LogErrorText = ErrorTextForm::Description;
    // The leading space is part of the text to match.
    p.IgnoredErrorText = QStringLiteral(" Invalid request");
    p.QuitPosition = QuitPoint::AfterLoop;
    p.CompletionMessage = QStringLiteral("幻灯片编号设置完毕！");
    return p;
}

} // namespace ops::slides
