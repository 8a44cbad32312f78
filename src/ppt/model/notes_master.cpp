#include "ppt/model/notes_master.h"

#include <string>

#include "ppt/model/presentation_part.h"
#include "ppt/opc/package.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/document.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace ns = xml::ns;

namespace {

constexpr std::string_view kNotesMasterType =
    "application/vnd.openxmlformats-officedocument.presentationml.notesMaster+xml";
constexpr std::string_view kThemeType = "application/vnd.openxmlformats-officedocument.theme+xml";

struct Box {
    long long x, y, cx, cy;
};

std::string placeholder(int id, const char* name, const char* ph, const Box& b, const std::string& paragraphs,
                        const char* lstStyle = "")
{
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" + name +
           "\"/><p:cNvSpPr><a:spLocks noGrp=\"1\"/></p:cNvSpPr><p:nvPr>" + ph +
           "</p:nvPr></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"" + std::to_string(b.x) + "\" y=\"" + std::to_string(b.y) +
           "\"/><a:ext cx=\"" + std::to_string(b.cx) + "\" cy=\"" + std::to_string(b.cy) +
           "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr><p:txBody><a:bodyPr vert=\"horz\" "
           "lIns=\"91440\" tIns=\"45720\" rIns=\"91440\" bIns=\"45720\" rtlCol=\"0\"/><a:lstStyle>" +
           lstStyle + "</a:lstStyle>" + paragraphs + "</p:txBody></p:sp>";
}

std::string level(int n, long long marL)
{
    const std::string l = std::to_string(n);
    return "<a:lvl" + l + "pPr marL=\"" + std::to_string(marL) +
           "\" algn=\"l\" defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" latinLnBrk=\"0\" hangingPunct=\"1\">"
           "<a:defRPr sz=\"1200\" kern=\"1200\"><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill>"
           "<a:latin typeface=\"+mn-lt\"/><a:ea typeface=\"+mn-ea\"/><a:cs typeface=\"+mn-cs\"/></a:defRPr></a:lvl" +
           l + "pPr>";
}

// The notes master PowerPoint makes for a page of the given size: header and date at the
// top, the slide image, the notes text, footer and page number at the bottom.
std::string notesMasterXml(long long w, long long h, const std::string_view pmlUri, const std::string_view dmlUri,
                           const std::string_view relUri)
{
    const long long cornerW = w * 433 / 1000;
    const long long cornerH = h / 20;
    const std::string empty = "<a:p><a:endParaRPr lang=\"zh-CN\" altLang=\"en-US\"/></a:p>";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p:notesMaster xmlns:a=\"" +
                      std::string(dmlUri) + "\" xmlns:r=\"" + std::string(relUri) + "\" xmlns:p=\"" +
                      std::string(pmlUri) +
                      "\"><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg><p:spTree>"
                      "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr>"
                      "<a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/>"
                      "<a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>";
    xml += placeholder(2, "Header Placeholder 1", "<p:ph type=\"hdr\" sz=\"quarter\"/>", {0, 0, cornerW, cornerH}, empty,
                       "<a:lvl1pPr algn=\"l\"><a:defRPr sz=\"1200\"/></a:lvl1pPr>");
    xml += placeholder(3, "Date Placeholder 2", "<p:ph type=\"dt\" idx=\"1\"/>", {w - cornerW, 0, cornerW, cornerH},
                       "<a:p><a:fld id=\"{6F1C2B52-8C51-4C0E-9C1D-2A4F6B3E7D10}\" type=\"datetimeFigureOut\">"
                       "<a:rPr lang=\"zh-CN\" altLang=\"en-US\"/><a:t>2026/1/1</a:t></a:fld>"
                       "<a:endParaRPr lang=\"zh-CN\" altLang=\"en-US\"/></a:p>",
                       "<a:lvl1pPr algn=\"r\"><a:defRPr sz=\"1200\"/></a:lvl1pPr>");
    xml += placeholder(4, "Slide Image Placeholder 3", "<p:ph type=\"sldImg\" idx=\"2\"/>",
                       {w / 8, h / 12, w * 3 / 4, h * 3 / 8}, "");
    // A slide image holds no text.
    const std::string::size_type imageBody = xml.rfind("<p:txBody>");
    xml.erase(imageBody, xml.rfind("</p:txBody>") + 11 - imageBody);
    xml += placeholder(5, "Notes Placeholder 4", "<p:ph type=\"body\" sz=\"quarter\" idx=\"3\"/>",
                       {w / 10, h * 19 / 40, w * 4 / 5, h * 39 / 100},
                       "<a:p><a:pPr lvl=\"0\"/><a:r><a:rPr lang=\"zh-CN\" altLang=\"en-US\"/><a:t>单击此处编辑母版文本样式</a:t>"
                       "</a:r></a:p>");
    xml += placeholder(6, "Footer Placeholder 5", "<p:ph type=\"ftr\" sz=\"quarter\" idx=\"4\"/>",
                       {0, h - cornerH, cornerW, cornerH}, empty,
                       "<a:lvl1pPr algn=\"l\"><a:defRPr sz=\"1200\"/></a:lvl1pPr>");
    xml += placeholder(7, "Slide Number Placeholder 6", "<p:ph type=\"sldNum\" sz=\"quarter\" idx=\"5\"/>",
                       {w - cornerW, h - cornerH, cornerW, cornerH},
                       "<a:p><a:fld id=\"{0E5B8D77-3A2C-4F4B-8E63-5C1D9F2A6B48}\" type=\"slidenum\">"
                       "<a:rPr lang=\"zh-CN\" altLang=\"en-US\"/><a:t>‹#›</a:t></a:fld>"
                       "<a:endParaRPr lang=\"zh-CN\" altLang=\"en-US\"/></a:p>",
                       "<a:lvl1pPr algn=\"r\"><a:defRPr sz=\"1200\"/></a:lvl1pPr>");
    xml += "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" "
           "accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" "
           "hlink=\"hlink\" folHlink=\"folHlink\"/><p:notesStyle>";
    for (int n = 1; n <= 9; ++n)
        xml += level(n, 457200LL * (n - 1));
    xml += "</p:notesStyle></p:notesMaster>";
    return xml;
}

} // namespace

opc::Part* notesMasterPart(opc::Part& presentation)
{
    opc::Part* part = presentation.firstRelatedPart(opc::reltype::notesMaster);
    return part && !part->isRemoved() ? part : nullptr;
}

opc::Part& ensureNotesMaster(opc::Part& presentation)
{
    if (opc::Part* existing = notesMasterPart(presentation))
        return *existing;
    opc::Package& package = presentation.package();
    pugi::xml_node root = presentation.xml().document_element();

    const std::vector<opc::Part*> masters = masterParts(presentation);
    opc::Part* masterTheme = masters.empty() ? nullptr : masters.front()->firstRelatedPart(opc::reltype::theme);
    if (!masterTheme)
        masterTheme = presentation.firstRelatedPart(opc::reltype::theme);

    const bool strict = ns::isStrictNamespace(xml::namespaceUri(root));
    const auto spelling = [&](std::string_view uri) { return strict ? ns::strictNamespace(uri) : uri; };
    const pugi::xml_node notesSz = xml::child(root, ns::pml, "notesSz");
    long long w = xml::attribute(notesSz, {}, "cx").as_llong(6858000);
    long long h = xml::attribute(notesSz, {}, "cy").as_llong(9144000);
    if (w <= 0 || h <= 0)
        w = 6858000, h = 9144000;

    opc::Part& notesMaster = package.addPart(package.nextPartName("/ppt/notesMasters/notesMaster%1.xml"),
                                             kNotesMasterType,
                                             notesMasterXml(w, h, spelling(ns::pml), spelling(ns::dml), spelling(ns::rel)));
    if (masterTheme) {
        opc::Part& theme = package.addPart(package.nextPartName("/ppt/theme/theme%1.xml"), kThemeType, masterTheme->bytes());
        notesMaster.addRelationship(opc::reltype::theme, theme);
    }
    const std::string id = presentation.addRelationship(opc::reltype::notesMaster, notesMaster);

    // p:notesMasterIdLst follows the slide master list.
    pugi::xml_node list = xml::child(root, ns::pml, "notesMasterIdLst");
    if (!list) {
        pugi::xml_node after = xml::child(root, ns::pml, "sldMasterIdLst");
        list = after ? root.insert_child_after(xml::qualifiedName(root, ns::pml, "notesMasterIdLst", "p").c_str(), after)
                     : root.prepend_child(xml::qualifiedName(root, ns::pml, "notesMasterIdLst", "p").c_str());
    }
    while (list.first_child())
        list.remove_child(list.first_child());
    pugi::xml_node entry = xml::appendChild(list, ns::pml, "notesMasterId", "p");
    xml::setAttribute(entry, ns::rel, "id", id, "r");
    presentation.markChanged();
    return notesMaster;
}

} // namespace ppt::model
