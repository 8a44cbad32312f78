// Slide.Design and Slide.ColorScheme: reading them, and giving a slide those of another
// slide, also of another presentation.

#include "ppt/model/color_scheme.h"
#include "ppt/model/copy_cache.h"
#include "ppt/model/design_copy.h"
#include "ppt/om/color_scheme.h"
#include "ppt/om/designs.h"
#include "ppt/om/presentation_document.h"
#include "ppt/om/slide.h"
#include "ppt/opc/package.h"
#include "ppt/opc/part.h"

namespace ppt {

namespace {

opc::Part& masterOf(opc::Part& slide, const char* member)
{
    opc::Part* master = detail::guarded(member, [&] { return model::masterOfSlide(slide); });
    if (!master)
        throw detail::invalidRequest(member, QStringLiteral("幻灯片没有版式或母版"));
    return *master;
}

// The copy of a design of another presentation in this one, made on first use.
opc::Part& designCopy(detail::PresentationDocument& document, const detail::ObjectHandle& design, const char* member)
{
    const std::string key = design.document->fullName().toStdString() + "|" + design.part->name().str();
    model::CopyCache& cache = document.copyCache();
    if (const auto it = cache.designs.find(key); it != cache.designs.end() && !it->second->isRemoved())
        return *it->second;
    opc::Part& copied = detail::guarded(member, [&]() -> opc::Part& {
        return model::copyDesign(document.package(member), design.document->package(member), *design.part,
                                 &cache.media);
    });
    cache.designs[key] = &copied;
    return copied;
}

} // namespace

Design Slide::Design() const
{
    constexpr const char* member = "Slide.Design";
    check(member);
    if (notes_)
        throw detail::invalidRequest(member, QStringLiteral("备注页没有设计"));
    return ppt::Design(detail::ObjectHandle(handle_.document, &masterOf(*handle_.part, member), {}));
}

void Slide::setDesign(const ppt::Design& value)
{
    constexpr const char* member = "Slide.Design";
    check(member);
    const detail::ObjectHandle& design = value.handle();
    design.check(member);
    if (notes_ || !design.part)
        throw detail::invalidRequest(member, QStringLiteral("无法设置此设计"));
    opc::Part& master =
        design.document == handle_.document ? *design.part : designCopy(*handle_.document, design, member);
    detail::guarded(member, [&] { model::bindToMaster(*handle_.part, master); });
}

ColorScheme Slide::ColorScheme() const
{
    constexpr const char* member = "Slide.ColorScheme";
    check(member);
    if (notes_)
        throw detail::invalidRequest(member, QStringLiteral("备注页没有配色方案"));
    return ppt::ColorScheme(handle_);
}

void Slide::setColorScheme(const ppt::ColorScheme& value)
{
    constexpr const char* member = "Slide.ColorScheme";
    check(member);
    const detail::ObjectHandle& from = value.handle();
    from.check(member);
    if (notes_ || !from.part)
        throw detail::invalidRequest(member, QStringLiteral("无法设置此配色方案"));
    opc::Part& slide = *handle_.part;
    detail::guarded(member, [&] {
        opc::Part& sourceMaster = masterOf(*from.part, member);
        opc::Part& ownMaster = masterOf(slide, member);
        opc::Part* sourceTheme = model::themeOfMaster(sourceMaster);
        opc::Part* ownTheme = model::themeOfMaster(ownMaster);
        if (sourceTheme && ownTheme) {
            const pugi::xml_node scheme = model::themeColorScheme(*sourceTheme);
            const std::string key = model::colorSchemeKey(scheme);
            if (key != model::colorSchemeKey(model::themeColorScheme(*ownTheme))) {
                // The slide's theme has other colours: it moves to a copy of its own design
                // whose theme has these, made once per design and scheme.
                model::CopyCache& cache = handle_.document->copyCache();
                const std::string cacheKey = "scheme|" + ownMaster.name().str() + "|" + key;
                opc::Part* recoloured = nullptr;
                if (const auto it = cache.designs.find(cacheKey); it != cache.designs.end() && !it->second->isRemoved())
                    recoloured = it->second;
                if (!recoloured) {
                    opc::Package& package = handle_.document->package(member);
                    recoloured = &model::copyDesign(package, package, ownMaster, &cache.media,
                                                    [&](pugi::xml_document& theme) { model::replaceColorScheme(theme, scheme); });
                    cache.designs[cacheKey] = recoloured;
                }
                model::bindToMaster(slide, *recoloured);
            }
        }
        if (model::setColorMapOverride(slide, model::colorMapOverride(*from.part)))
            slide.markChanged();
    });
}

} // namespace ppt
