#include "ops/slides/hyperlink_cleanup.h"

#include <functional>

#include "ppt/om/automation_error.h"
#include "ppt/om/comments.h"
#include "ppt/om/enums.h"
#include "ppt/om/hyperlinks.h"
#include "ppt/om/master.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"

namespace ops::slides {

namespace {

constexpr int kPlaceholder = 14; // msoPlaceholder

// Every slide of the presentation, in order; a slide that cannot be reached is passed over.
void forEachSlide(DocumentContext& doc, const std::function<void(const ppt::Slide&)>& body)
{
    ErrorState& errors = doc.errors();
    ppt::Slides slides;
    int count = 0;
    if (!errors.attempt([&] {
            slides = doc.presentation.Slides();
            count = slides.Count();
        }))
        return;
    for (int i = 1; i <= count; ++i) {
        ppt::Slide slide;
        if (errors.attempt([&] { slide = slides.Item(i); }))
            body(slide);
    }
}

// Every item the collection holds when the walk begins, from the last to the first, so a
// deletion never moves an item still to come.
template <class Collection, class Body>
void walkBackwards(ErrorState& errors, const std::function<Collection()>& collection, Body body)
{
    Collection items;
    int count = 0;
    if (!errors.attempt([&] {
            items = collection();
            count = items.Count();
        }))
        return;
    for (int i = count; i >= 1; --i)
        errors.attempt([&] { body(items.Item(i)); });
}

void removeLinks(ErrorState& errors, const std::function<ppt::Hyperlinks()>& collection, bool withText)
{
    walkBackwards<ppt::Hyperlinks>(errors, collection, [withText](ppt::Hyperlink link) {
        if (withText) {
            try {
                link.setTextToDisplay(QString());
            } catch (const ppt::AutomationError&) {
                // A link on a shape or a picture has no text; the link itself still goes.
            }
        }
        link.Delete();
    });
}

void removeHyperlinks(DocumentContext& doc, bool withText)
{
    ErrorState& errors = doc.errors();
    const ppt::Presentation pres = doc.presentation;
    removeLinks(errors, [&] { return pres.SlideMaster().Hyperlinks(); }, withText);
    forEachSlide(doc, [&](const ppt::Slide& slide) {
        removeLinks(errors, [&] { return slide.Hyperlinks(); }, withText);
    });
}

void deleteComments(DocumentContext& doc)
{
    ErrorState& errors = doc.errors();
    forEachSlide(doc, [&](const ppt::Slide& slide) {
        walkBackwards<ppt::Comments>(errors, [&] { return slide.Comments(); },
                                     [](ppt::Comment comment) { comment.Delete(); });
    });
}

// The notes body is the second shape of a notes page, a placeholder with text; a page laid
// out otherwise is left as it is.
void emptyNotes(DocumentContext& doc)
{
    ErrorState& errors = doc.errors();
    forEachSlide(doc, [&](const ppt::Slide& slide) {
        ppt::Shape body;
        bool isBody = false;
        if (!errors.attempt([&] {
                const ppt::Shapes shapes = slide.NotesPage().Shapes();
                if (shapes.Count() <= 1)
                    return;
                body = shapes.Item(2);
                isBody = body.Type() == kPlaceholder && body.HasTextFrame() != ppt::msoFalse;
            }))
            return;
        // A body already empty is left as written (a slide image in second place has no
        // text body, and writing "" would give it one).
        if (isBody)
            errors.attempt([&] {
                ppt::TextRange text = body.TextFrame().TextRange();
                if (!text.Text().isEmpty())
                    text.setText(QString());
            });
    });
}

} // namespace

QString cleanupCaption(CleanupJob job)
{
    switch (job) {
    case CleanupJob::KeepLinkText:
        return QStringLiteral("取消超链接");
    case CleanupJob::RemoveLinkText:
        return QStringLiteral("取消超链接并删除链接文字");
    case CleanupJob::Comments:
        return QStringLiteral("删除文档中所有批注");
    case CleanupJob::NotesText:
        return QStringLiteral("删除文档中所有页面的备注文字");
    }
    return {};
}

RunParameters hyperlinkCleanupRun(CleanupJob job)
{
    RunParameters p;
    p.SkipBlankEntries = false;
    p.Action = [job](DocumentContext& doc) {
        switch (job) {
        case CleanupJob::Comments:
            deleteComments(doc);
            break;
        case CleanupJob::NotesText:
            emptyNotes(doc);
            break;
        case CleanupJob::KeepLinkText:
        case CleanupJob::RemoveLinkText:
            removeHyperlinks(doc, job == CleanupJob::RemoveLinkText);
            break;
        }
    };
    p.CloseMode = {true, CloseAt::AfterAction};
    // The job's caption, also for a first document that cannot be opened.
    p.OperationName = cleanupCaption(job);
    p.QuitPosition = QuitPoint::Last;
    p.CompletionMessage = QStringLiteral("“") + p.OperationName + QStringLiteral("” 完成！");
    return p;
}

} // namespace ops::slides
