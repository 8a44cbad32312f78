// Presentation.PrintOut: which slides print and how, from the arguments and the print
// options; the rendering and the printer are the LibreOffice bridge's.

#include "ppt/bridge/bridge_error.h"
#include "ppt/om/bridge_error_conversion.h"
#include "ppt/om/presentation_bridge.h"
#include "ppt/bridge/print_job.h"
#include "ppt/model/presentation_part.h"
#include "ppt/om/enums.h"
#include "ppt/om/presentation.h"
#include "ppt/om/presentation_document.h"
#include "ppt/om/print_options.h"
#include "ppt/opc/package.h"

#include <QFileInfo>

namespace ppt {

namespace {

constexpr int kCollateFromOptions = -99;

} // namespace

void Presentation::PrintOut(int From, int To, const QString& PrintToFile, int Copies, int Collate)
{
    constexpr const char* member = "Presentation.PrintOut";
    detail::PresentationDocument& doc = require(member);
    const detail::ObjectHandle handle(document(), &doc.package(member).mainPart(), {});
    detail::PrintSettings& settings = detail::printSettings(handle, member);

    bridge::PrintRequest request;
    if (From != -1 || To != -1) {
        const int count = detail::guarded(member, [&] { return int(model::slideParts(*handle.part).size()); });
        const int first = From == -1 ? 1 : From;
        const int last = To == -1 ? count : To;
        if (first < 1 || last > count || first > last)
            throw detail::invalidArgument(member, QStringLiteral("幻灯片范围 %1 到 %2 无效（共 %3 张）").arg(From).arg(To).arg(count));
        request.from = first;
        request.to = last;
        // As in the desktop application, a range given here becomes the presentation's range.
        settings.rangeType = ppPrintSlideRange;
    } else if (settings.rangeType == ppPrintSelection || settings.rangeType == ppPrintCurrent ||
               settings.rangeType == ppPrintNamedSlideShow) {
        throw detail::invalidRequest(member, QStringLiteral("没有窗口或放映可以确定要打印的幻灯片"));
    }

    switch (settings.outputType) {
    case ppPrintOutputSlides:
    case ppPrintOutputBuildSlides:
        break;
    case ppPrintOutputNotesPages:
        request.notesPages = true;
        break;
    default:
        throw detail::invalidRequest(member, QStringLiteral("不支持打印讲义或大纲"));
    }
    if (Copies < 0)
        throw detail::invalidArgument(member, QStringLiteral("无效的份数 %1").arg(Copies));
    request.copies = Copies > 0 ? Copies : settings.numberOfCopies;
    request.collate = Collate == kCollateFromOptions ? settings.collate : Collate != msoFalse;
    request.color = settings.printColorType == ppPrintColor;
    request.printHiddenSlides = settings.printHiddenSlides;
    request.title = QFileInfo(doc.fullName()).fileName();
    request.toFile = PrintToFile.isEmpty() ? QString() : QFileInfo(PrintToFile).absoluteFilePath();

    const QString source = bridge::currentState(doc, member);
    try {
        bridge::printPresentation(*bridge::officeOf(doc.application()), source, request);
    } catch (const bridge::BridgeError& e) {
        throw bridge::toAutomationError(member, e);
    }
}

} // namespace ppt
