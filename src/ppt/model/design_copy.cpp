/*
 * Copies a master with its layouts and theme into a package through a PartCopier, and moves slides
 * from one master to another. copyDesign reserves the parts, plans their relationships with a
 * policy, edits the planned XML, commits, and last enters the new master in the presentation's
 * list. bindToMaster changes just the slide's layout relationship, since the master follows from
 * the layout.
 */
#include "ppt/model/design_copy.h"

#include "ppt/model/layout_match.h"
#include "ppt/model/part_copy.h"
#include "ppt/model/presentation_part.h"
#include "ppt/model/slide_list.h"
#include "ppt/model/slide_part.h"
#include "ppt/opc/package_error.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace {
namespace rt = opc::reltype;
bool isOfType(const opc::Relationship& r, std::string_view type) { return rt::sameRelationshipType(r.type, type); }
} // namespace

// Goes up two steps, from slide to layout to master; a removed part at either step counts as none.
opc::Part* masterOfSlide(opc::Part& slide)
{
    opc::Part* layout = inheritancePart(slide);
    opc::Part* master = layout && !layout->isRemoved() ? inheritancePart(*layout) : nullptr;
    return master && !master->isRemoved() ? master : nullptr;
}

opc::Part& copyDesign(opc::Package& destination, opc::Package& source, opc::Part& sourceMaster, MediaIndex* media,
                      const std::function<void(pugi::xml_document&)>& editTheme)
{
    opc::Part& presentation = destination.mainPart();
    PartCopier copier(destination, source, media);
    const int master = copier.reserve(sourceMaster, "/ppt/slideMasters/slideMaster%1.xml");
    for (opc::Part* layout : layoutParts(sourceMaster))
        copier.reserve(*layout, "/ppt/slideLayouts/slideLayout%1.xml");
    int theme = -1;
    const RelationshipPolicy policy = [&](opc::Part&, const opc::Relationship& r,
                                          opc::Part* target) -> RelationshipChoice {
        if (isOfType(r, rt::slideLayout))
            return target ? RelationshipChoice::toPlanned(copier.reserve(*target, "/ppt/slideLayouts/slideLayout%1.xml"))
                          : RelationshipChoice::drop();
        // Layouts point back at their master, so this leads them to the planned copy instead of
        // the source's part.
        if (isOfType(r, rt::slideMaster))
            return RelationshipChoice::toPlanned(master);
        if (isOfType(r, rt::theme) && target) {
            // This has to be asked before reserve, after which the target is planned in any case.
            // The master's relationships are planned first, so theme becomes the first theme newly
            // met from there, and that one goes to editTheme.
            const bool known = copier.plannedCopyOf(*target) >= 0;
            const int copy = copier.reserve(*target, "/ppt/theme/theme%1.xml");
            if (!known && theme < 0)
                theme = copy;
            return RelationshipChoice::toPlanned(copy);
        }
        return {};
    };
    copier.planRelationships(master, policy);
    for (opc::Part* layout : layoutParts(sourceMaster))
        copier.planRelationships(copier.plannedCopyOf(*layout), policy);
    if (theme >= 0 && editTheme)
        editTheme(copier.xml(theme));

    // Master and layout ids must be new in the destination: one range for both.
    std::uint32_t next = nextMasterOrLayoutId(presentation);
    const std::uint32_t masterId = next++;
    pugi::xml_node layoutList = xml::child(copier.xml(master).document_element(), xml::ns::pml, "sldLayoutIdLst");
    // If the next free id is 2147483660, the master takes it and two layouts get 2147483661 and
    // 2147483662.
    for (pugi::xml_node id : xml::children(layoutList, xml::ns::pml, "sldLayoutId"))
        xml::setAttribute(id, {}, "id", std::to_string(next++));

    copier.commit();
    opc::Part& copied = copier.committed(master);
    appendMasterId(presentation, masterId, presentation.addRelationship(rt::slideMaster, copied));
    return copied;
}

void bindToMaster(opc::Part& slide, opc::Part& master)
{
    opc::Relationships& rels = slide.relationships();
    const opc::Relationship* current = rels.firstOfType(rt::slideLayout);
    opc::Part* layout = matchingLayout(master, current ? slide.relatedPart(current->id) : nullptr);
    if (!layout)
        throw opc::PackageError(opc::PackageErrorKind::Unsupported, QStringLiteral("幻灯片母版没有版式"));
    const opc::Relationship binding{current ? current->id : std::string(), std::string(rt::slideLayout),
                                    opc::relativeTarget(slide.name().directory(), layout->name()),
                                    opc::TargetMode::Internal};
    if (current) {
        // The new relationship keeps the old id, so whatever names that id in the slide still
        // finds a layout. Both binding and id hold copies made before remove, because current
        // points to the relationship that is being taken out.
        const std::string id = current->id;
        rels.remove(id);
        rels.addWithId(binding);
    } else {
        rels.add(binding.type, binding.target);
    }
}

} // namespace ppt::model
