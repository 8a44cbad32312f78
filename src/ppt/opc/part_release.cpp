#include "ppt/opc/part_release.h"

#include <unordered_set>

#include "ppt/opc/package.h"
#include "ppt/opc/package_error.h"

namespace ppt::opc {

namespace {

// The live parts an internal relationship of part points at.
std::vector<Part*> targetsOf(Part& part)
{
    std::vector<Part*> targets;
    for (const Relationship& r : part.relationships().all()) {
        if (r.targetMode == TargetMode::External)
            continue;
        if (Part* target = part.relatedPart(r.id); target && !target->isRemoved())
            targets.push_back(target);
    }
    return targets;
}

std::unordered_set<Part*> reachableParts(Package& package)
{
    std::unordered_set<Part*> seen;
    std::vector<Part*> pending;
    for (const Relationship& r : package.relationships().all()) {
        if (Part* target = package.relatedPart(r, "/"); target && seen.insert(target).second)
            pending.push_back(target);
    }
    while (!pending.empty()) {
        Part* part = pending.back();
        pending.pop_back();
        for (Part* target : targetsOf(*part))
            if (seen.insert(target).second)
                pending.push_back(target);
    }
    return seen;
}

} // namespace

void removeUnreachableParts(Package& package, const std::vector<Part*>& candidates)
{
    if (candidates.empty())
        return;
    std::unordered_set<Part*> reachable;
    try {
        reachable = reachableParts(package);
    } catch (const PackageError&) {
        // A relationships part that cannot be read hides what its part refers to; removing
        // anything then might remove a part still in use. Leaving a part behind is harmless.
        return;
    }
    // The candidates and what they reach, collected before any of them is removed: a removed
    // part's relationships are not followed any more.
    std::unordered_set<Part*> visited;
    std::vector<Part*> pending;
    std::vector<Part*> unreachable;
    for (Part* part : candidates)
        if (part && !part->isRemoved() && !reachable.count(part) && visited.insert(part).second)
            pending.push_back(part);
    try {
        while (!pending.empty()) {
            Part* part = pending.back();
            pending.pop_back();
            unreachable.push_back(part);
            for (Part* target : targetsOf(*part))
                if (!reachable.count(target) && visited.insert(target).second)
                    pending.push_back(target);
        }
    } catch (const PackageError&) {
        return;
    }
    for (Part* part : unreachable)
        package.removePart(*part);
}

} // namespace ppt::opc
