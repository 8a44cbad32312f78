#include "ppt/model/plain_presentation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ppt/opc/relationship_types.h"

namespace ppt::model {

namespace {

constexpr std::string_view kPresentationMain =
    "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml";
constexpr std::string_view kVbaProjectType = "application/vnd.ms-office.vbaProject";

// Drops every relationship of the part's that points at a VBA project.
void dropVbaRelationships(opc::Part& part)
{
    std::vector<std::string> ids;
    for (const opc::Relationship* r : part.relationships().ofType(opc::reltype::vbaProject))
        ids.push_back(r->id);
    for (const std::string& id : ids)
        part.removeRelationship(id);
}

} // namespace

void makePlainPresentation(opc::Package& package)
{
    opc::Part& main = package.mainPart();
    package.setContentType(main, kPresentationMain);

    // The project is found by its relationship and by its content type: a file may hold one
    // that no relationship names any more.
    std::vector<opc::Part*> projects;
    for (opc::Part* part : main.relatedParts(opc::reltype::vbaProject))
        projects.push_back(part);
    for (opc::Part* part : package.parts())
        if (part->contentType() == kVbaProjectType && std::find(projects.begin(), projects.end(), part) == projects.end())
            projects.push_back(part);
    if (projects.empty() && main.relationships().ofType(opc::reltype::vbaProject).empty())
        return;
    dropVbaRelationships(main);
    for (opc::Part* project : projects) {
        // Its data (vbaData.xml) and signatures belong to the project alone.
        std::vector<opc::Part*> own;
        for (const opc::Relationship& r : project->relationships().all())
            if (opc::Part* target = package.relatedPart(r, project->name().directory()))
                own.push_back(target);
        for (opc::Part* part : own)
            package.removePart(*part);
        package.removePart(*project);
    }
    // Macro-enabled files declare the project's type as the Default of ".bin"; other binary
    // parts (printer settings, controls) carry Overrides of their own.
    if (package.contentTypes().defaultType("bin") == kVbaProjectType) {
        package.contentTypes().removeDefault("bin");
        for (opc::Part* part : package.parts())
            if (part->name().extension() == "bin" && package.contentTypes().typeOf(part->name()).empty())
                package.contentTypes().setOverride(part->name(), part->contentType());
    }
}

} // namespace ppt::model
