#include "ppt/om/print_options.h"

#include <string_view>

#include "ppt/opc/part.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/om/presentation.h"
#include "ppt/om/presentation_document.h"
#include "ppt/opc/package.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt {

namespace detail {

namespace {

int outputTypeOf(std::string_view printWhat)
{
    if (printWhat == "handouts1")
        return ppPrintOutputOneSlideHandouts;
    if (printWhat == "handouts2")
        return ppPrintOutputTwoSlideHandouts;
    if (printWhat == "handouts3")
        return ppPrintOutputThreeSlideHandouts;
    if (printWhat == "handouts4")
        return ppPrintOutputFourSlideHandouts;
    if (printWhat == "handouts6")
        return ppPrintOutputSixSlideHandouts;
    if (printWhat == "handouts9")
        return ppPrintOutputNineSlideHandouts;
    if (printWhat == "notes")
        return ppPrintOutputNotesPages;
    if (printWhat == "outline")
        return ppPrintOutputOutline;
    return ppPrintOutputSlides;
}

int colorTypeOf(std::string_view colorMode)
{
    if (colorMode == "gray")
        return ppPrintBlackAndWhite;
    if (colorMode == "bw")
        return ppPrintPureBlackAndWhite;
    return ppPrintColor;
}

// The options saved in the presentation's properties part (p:presentationPr/p:prnPr).
PrintSettings savedSettings(opc::Part& presentation)
{
    PrintSettings settings;
    opc::Part* props = presentation.firstRelatedPart(opc::reltype::presProps);
    if (!props || props->isRemoved())
        return settings;
    const pugi::xml_node prnPr = xml::child(props->xml().document_element(), xml::ns::pml, "prnPr");
    if (!prnPr)
        return settings;
    settings.outputType = outputTypeOf(xml::attribute(prnPr, {}, "prnWhat").value());
    settings.printColorType = colorTypeOf(xml::attribute(prnPr, {}, "clrMode").value());
    settings.printHiddenSlides = xml::attribute(prnPr, {}, "hiddenSlides").as_bool(false);
    return settings;
}

} // namespace

PrintSettings& printSettings(const ObjectHandle& presentation, const char* member)
{
    presentation.check(member);
    std::shared_ptr<PrintSettings>& settings = presentation.document->printSettings();
    if (!settings) {
        // An unreadable properties part leaves the defaults: printing does not depend on it.
        PrintSettings initial;
        try {
            initial = savedSettings(*presentation.part);
        } catch (const std::exception&) {
        }
        settings = std::make_shared<PrintSettings>(initial);
    }
    return *settings;
}

} // namespace detail

namespace {

void checkRange(const char* member, int value, int low, int high)
{
    if (value < low || value > high)
        throw detail::invalidArgument(member, QStringLiteral("无效的值 %1").arg(value));
}

} // namespace

int PrintOptions::RangeType() const { return detail::printSettings(handle_, "PrintOptions.RangeType").rangeType; }

void PrintOptions::setRangeType(int value)
{
    constexpr const char* member = "PrintOptions.RangeType";
    detail::PrintSettings& settings = detail::printSettings(handle_, member);
    checkRange(member, value, ppPrintAll, ppPrintNamedSlideShow);
    settings.rangeType = value;
}

int PrintOptions::NumberOfCopies() const
{
    return detail::printSettings(handle_, "PrintOptions.NumberOfCopies").numberOfCopies;
}

void PrintOptions::setNumberOfCopies(int value)
{
    constexpr const char* member = "PrintOptions.NumberOfCopies";
    detail::PrintSettings& settings = detail::printSettings(handle_, member);
    checkRange(member, value, 1, 32767);
    settings.numberOfCopies = value;
}

int PrintOptions::OutputType() const { return detail::printSettings(handle_, "PrintOptions.OutputType").outputType; }

void PrintOptions::setOutputType(int value)
{
    constexpr const char* member = "PrintOptions.OutputType";
    detail::PrintSettings& settings = detail::printSettings(handle_, member);
    checkRange(member, value, ppPrintOutputSlides, ppPrintOutputOneSlideHandouts);
    settings.outputType = value;
}

int PrintOptions::PrintColorType() const
{
    return detail::printSettings(handle_, "PrintOptions.PrintColorType").printColorType;
}

void PrintOptions::setPrintColorType(int value)
{
    constexpr const char* member = "PrintOptions.PrintColorType";
    detail::PrintSettings& settings = detail::printSettings(handle_, member);
    checkRange(member, value, ppPrintColor, ppPrintPureBlackAndWhite);
    settings.printColorType = value;
}

PrintOptions Presentation::PrintOptions() const
{
    constexpr const char* member = "Presentation.PrintOptions";
    if (!document())
        throw detail::objectGone(member);
    return ppt::PrintOptions(detail::ObjectHandle(document(), &document()->package(member).mainPart(), {}));
}

} // namespace ppt
