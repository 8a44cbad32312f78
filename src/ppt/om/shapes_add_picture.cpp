// Shapes.AddPicture: a picture file embedded in a slide, layout or master.

#include <QFileInfo>
#include <cmath>

#include "ppt/model/geometry.h"
#include "ppt/model/node_lifetime.h"
#include "ppt/model/shape_id.h"
#include "ppt/model/shape_position.h"
#include "ppt/om/enums.h"
#include "ppt/om/picture_file.h"
#include "ppt/om/shapes.h"
#include "ppt/opc/part.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt {

namespace {

namespace ns = xml::ns;

constexpr double kEmuPerPoint = 12700.0;

pugi::xml_node add(pugi::xml_node parent, std::string_view uri, std::string_view local)
{
    const std::string_view prefix = uri == ns::pml ? "p" : uri == ns::dml ? "a" : "r";
    return xml::appendChild(parent, uri, local, prefix);
}

// <p:pic> with the picture's locks as PowerPoint writes them for an inserted picture.
pugi::xml_node appendPicture(pugi::xml_node tree, unsigned id, const QString& description, const std::string& relId)
{
    const pugi::xml_node before = model::newShapePosition(tree);
    pugi::xml_node pic = before ? xml::insertChildBefore(tree, before, ns::pml, "pic", "p") : add(tree, ns::pml, "pic");
    pugi::xml_node nv = add(pic, ns::pml, "nvPicPr");
    pugi::xml_node cNvPr = add(nv, ns::pml, "cNvPr");
    xml::setAttribute(cNvPr, {}, "id", std::to_string(id));
    xml::setAttribute(cNvPr, {}, "name", "Picture " + std::to_string(id - 1));
    xml::setAttribute(cNvPr, {}, "descr", description.toStdString());
    pugi::xml_node locks = add(add(nv, ns::pml, "cNvPicPr"), ns::dml, "picLocks");
    xml::setAttribute(locks, {}, "noChangeAspect", "1");
    add(nv, ns::pml, "nvPr");
    pugi::xml_node fill = add(pic, ns::pml, "blipFill");
    xml::setAttribute(add(fill, ns::dml, "blip"), ns::rel, "embed", relId, "r");
    add(add(fill, ns::dml, "stretch"), ns::dml, "fillRect");
    pugi::xml_node spPr = add(pic, ns::pml, "spPr");
    pugi::xml_node geometry = add(spPr, ns::dml, "prstGeom");
    xml::setAttribute(geometry, {}, "prst", "rect");
    add(geometry, ns::dml, "avLst");
    return pic;
}

bool given(float size)
{
    return size != -1.0f;
}

} // namespace

Shape Shapes::AddPicture(const QString& FileName, int LinkToFile, int SaveWithDocument, float Left, float Top,
                         float Width, float Height)
{
    constexpr const char* member = "Shapes.AddPicture";
    handle_.check(member);
    if (!handle_.node)
        throw detail::invalidRequest(member, QStringLiteral("此处不能放置形状"));
    if (LinkToFile != msoFalse || SaveWithDocument == msoFalse)
        throw detail::invalidArgument(member, QStringLiteral("只能嵌入图片，不支持链接到文件"));
    for (float v : {Left, Top, Width, Height}) {
        if (!std::isfinite(v) || std::abs(v) > 2.0e9f)
            throw detail::invalidArgument(member, QStringLiteral("无效的位置或大小"));
    }
    if ((given(Width) && Width < 0) || (given(Height) && Height < 0))
        throw detail::invalidArgument(member, QStringLiteral("无效的大小"));

    const detail::StoredPicture picture = detail::storePictureFile(*handle_.document, FileName, member);
    return detail::guarded(member, [&] {
        opc::Part& part = *handle_.part;
        const double naturalW = model::naturalWidthPoints(picture.info);
        const double naturalH = model::naturalHeightPoints(picture.info);
        double w = given(Width) ? Width : naturalW;
        double h = given(Height) ? Height : naturalH;
        if (given(Width) && !given(Height))
            h = naturalH * w / naturalW;
        else if (!given(Width) && given(Height))
            w = naturalW * h / naturalH;

        const std::string relId = detail::imageRelationship(part, *picture.part);
        const unsigned id = model::highestShapeId(handle_.node) + 1;
        pugi::xml_node pic = appendPicture(handle_.node, id, QFileInfo(FileName).fileName(), relId);
        model::setShapeBounds(part, pic, {Left * kEmuPerPoint, Top * kEmuPerPoint, w * kEmuPerPoint, h * kEmuPerPoint});
        model::noteNodesAdded();
        part.markChanged();
        return Shape(detail::ObjectHandle(handle_.document, &part, pic));
    });
}

} // namespace ppt
