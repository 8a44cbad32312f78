/*
 * Deletes pictures by their size and counts them, masters and slides apart. The run's callbacks
 * share one state object: the action adds to its counters, and the step after the log test writes
 * them to the report and sets them back to zero, so it has to follow each document's action or the
 * counts would run into the next document. When the run is over the report is opened if one was
 * asked for. The remaining functions check, convert and round the text of a size box.
 */
#include "ops/slides/picture_deletion.h"

#include <QFile>
#include <QLocale>
#include <cmath>
#include <memory>

#include "platform/services.h"
#include "ppt/om/automation_error.h"
#include "ppt/om/custom_layouts.h"
#include "ppt/om/designs.h"
#include "ppt/om/master.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slides.h"

namespace ops::slides {

namespace {

// 2.54 cm to the inch, divided by 72 points to the inch.
constexpr double kCmPerPoint = 0.03527778;
// Wide enough for a size typed with two decimals, which is up to 0.005 off: a picture 100 points
// wide measures 3.527778 cm and matches a typed 3.53.
constexpr double kTolerance = 0.006; // cm

struct PictureRunState {
    PictureDeletionInputs in;
    int masterCount = 0; // of the current document
    int slideCount = 0;
};

// Every shape the collection holds when the walk begins, from the last one to the first,
// so that a deletion never moves a shape still to be examined.
void deleteMatching(ErrorState& errors, const std::function<ppt::Shapes()>& collection, const PictureRunState& s,
                    int& counter)
{
    ppt::Shapes shapes;
    int count = 0;
    if (!errors.attempt([&] {
            shapes = collection();
            count = shapes.Count();
        }))
        return; // a collection that cannot be read is passed over
    for (int i = count; i >= 1; --i) {
        ppt::Shape shape;
        if (!errors.attempt([&] { shape = shapes.Item(i); }))
            continue;
        if (PictureSizeMatches(shape, s.in.height, s.in.width)) {
            errors.attempt([&] { shape.Delete(); });
            ++counter; // counted as requested, also when the deletion failed
        }
    }
}

void deleteInMasters(DocumentContext& doc, PictureRunState& s)
{
    ErrorState& errors = doc.errors();
    const ppt::Presentation pres = doc.presentation;
    ppt::Master master;
    if (errors.attempt([&] { master = pres.SlideMaster(); })) {
        deleteMatching(errors, [&] { return master.Shapes(); }, s, s.masterCount);
        ppt::CustomLayouts layouts;
        int count = 0;
        if (errors.attempt([&] {
                // Only the layouts of this master are walked; the loop over the designs below
                // looks at their masters and title masters.
                layouts = master.CustomLayouts();
                count = layouts.Count();
            }))
            for (int i = 1; i <= count; ++i)
                deleteMatching(errors, [&] { return layouts.Item(i).Shapes(); }, s, s.masterCount);
    }
    // The designs begin with the same slide master; its matching pictures are gone by now.
    ppt::Designs designs;
    int count = 0;
    if (!errors.attempt([&] {
            designs = pres.Designs();
            count = designs.Count();
        }))
        return;
    for (int i = 1; i <= count; ++i) {
        ppt::Design design;
        if (!errors.attempt([&] { design = designs.Item(i); }))
            continue;
        deleteMatching(errors, [&] { return design.SlideMaster().Shapes(); }, s, s.masterCount);
        if (errors.test([&] { return design.HasTitleMaster() != ppt::msoFalse; }))
            deleteMatching(errors, [&] { return design.TitleMaster().Shapes(); }, s, s.masterCount);
    }
}

void deletePictures(DocumentContext& doc, PictureRunState& s)
{
    ErrorState& errors = doc.errors();
    if (s.in.includeMasters)
        deleteInMasters(doc, s);
    ppt::Slides slides;
    int count = 0;
    if (!errors.attempt([&] {
            slides = doc.presentation.Slides();
            count = slides.Count();
        }))
        return;
    // The slide is fetched inside the callback, so one that cannot be read is passed over by
    // deleteMatching and the walk goes on. Slides themselves are not removed, so counting upwards
    // is fine here.
    for (int k = 1; k <= count; ++k)
        deleteMatching(errors, [&] { return slides.Item(k).Shapes(); }, s, s.slideCount);
}

// Appends the document's line; a report that cannot be written is passed over.
void appendReportLine(const PictureRunState& s, const QString& entry)
{
    // Append mode creates a missing file and keeps the lines already in it, including those of an
    // earlier run with the same path.
    QFile file(s.in.reportPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The line end is written out because the file is not opened in text mode. The text goes out
    // in the system's 8-bit encoding, so characters it lacks are lost.
    file.write((deletePictureReportLine(entry, s.slideCount, s.masterCount) + QStringLiteral("\r\n")).toLocal8Bit());
}

} // namespace

bool PictureSizeMatches(const ppt::Shape& shape, float h, float w)
{
    double width = 0, height = 0;
    // Read failures are caught here and do not reach the ErrorState, so an unreadable shape does
    // not mark the document as failed.
    try {
        if (shape.Type() != ppt::msoPicture)
            return false;
        width = shape.Width();
        height = shape.Height();
    } catch (const ppt::AutomationError&) {
        return false;
    }
    const bool widthMatches = std::fabs(width * kCmPerPoint - double(w)) < kTolerance;
    const bool heightMatches = std::fabs(height * kCmPerPoint - double(h)) < kTolerance;
    // With neither size given, the width is compared with -99 cm, which no shape has, so nothing
    // matches.
    if (h < 0)
        return widthMatches;
    if (w < 0)
        return heightMatches;
    return widthMatches && heightMatches;
}

bool isSizeNumber(const QString& text)
{
    bool ok = false;
    // The C locale comes first so that "2.5" means the same on every system; the system's own
    // decimal sign is the second try.
    double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        value = QLocale::system().toDouble(text, &ok);
    return ok && std::isfinite(value);  // "inf" and "nan" are no sizes
}

float sizeValue(const QString& text)
{
    if (text.isEmpty())
        return kSizeNotGiven;
    // Text that neither locale can read gives 0, which counts as a given size, so the text must
    // have passed isSizeNumber before.
    bool ok = false;
    double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        value = QLocale::system().toDouble(text, &ok);
    return static_cast<float>(value);
}

QString normalisedSize(const QString& text)
{
    // One past the index of the point, hence 0 when there is none. For "5.826" it is 2, and 5 - 2
    // = 3 decimals go on to rounding; "5.82" is returned as it is.
    const int point = text.indexOf(QLatin1Char('.')) + 1;
    if (point == 0 || text.size() - point <= 2)
        return text;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return text;
    // The pattern "#.##": two decimals at most, no trailing zeros, no digit before the
    // point below 1; the point itself stays.
    const double rounded = std::round(std::fabs(value) * 100.0) / 100.0;
    QString digits = QString::number(rounded, 'f', 2);
    // The two fixed decimals guarantee a point, where the loop stops: "10.00" becomes "10." and
    // keeps the zero of its ten.
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    // A negative value that rounds to zero loses its sign: "-0.001" ends as "0.".
    QString result = (value < 0 && rounded != 0 ? QStringLiteral("-") : QString()) + digits;
    if (result.startsWith(QLatin1Char('.')))
        result.prepend(QLatin1Char('0'));
    return result;
}

QString deletePictureReportLine(const QString& entry, int slideCount, int masterCount)
{
    // The first number is the total and includes the second: 3 on slides and 2 on masters read as
    // 5, of which 2.
    return entry + QStringLiteral("\t共删除图片：[") + QString::number(slideCount + masterCount) +
           QStringLiteral("]个，其中母板中图片：[") + QString::number(masterCount) + QStringLiteral("]个");
}

RunParameters pictureDeletionRun(PictureDeletionInputs inputs)
{
    // Held by shared_ptr because each callback keeps its own copy of the capture, and all of them
    // must see the same counters.
    auto state = std::make_shared<PictureRunState>();
    state->in = std::move(inputs);

    RunParameters p;
    p.SkipBlankEntries = false;
    p.Action = [state](DocumentContext& doc) { deletePictures(doc, *state); };
    // Saved and left open: every presentation stays open until the application quits.
    p.CloseMode = {true, CloseAt::Never};
    p.AfterLogTest = [state](DocumentContext& doc) {
        if (state->in.report)
            appendReportLine(*state, doc.entry);
        // The reset stands outside the report test, so the counters start at zero for each
        // document either way.
        state->masterCount = 0;
        state->slideCount = 0;
    };
    p.OperationName = QStringLiteral("删除图片：");
    p.QuitPosition = QuitPoint::Last;
    p.CompletionMessage = QStringLiteral("指定图片删除完毕！");
    p.AfterRun.AfterCompletionMessage = [state](RunContext&) {
        if (state->in.report)
            platform::services().textEditor->OpenTextFile(state->in.reportPath);
    };
    return p;
}

} // namespace ops::slides
