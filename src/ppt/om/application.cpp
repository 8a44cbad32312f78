#include "ppt/om/application.h"

#include "ppt/bridge/scratch_dir.h"
#include "ppt/om/presentation_document.h"

namespace ppt {

Application::Application() : state_(std::make_shared<detail::ApplicationState>()) {}

Application::~Application()
{
    state_->libreOffice.reset();  // ends LibreOffice if a member started it
}

QString Application::Version() const { return QStringLiteral("16.0"); }

ppt::Presentations Application::Presentations() const { return ppt::Presentations(state_); }

void Application::Quit()
{
    // Closing removes each from the list, so work on a copy.
    const auto open = state_->open;
    for (const auto& document : open)
        document->close();
    state_->libreOffice.reset();  // ends LibreOffice if a member started it
}

namespace {
ApplicationFactory& currentFactory()
{
    static ApplicationFactory factory;
    return factory;
}
} // namespace

std::shared_ptr<Application> createApplication()
{
    if (const auto& factory = currentFactory())
        return factory();
    // Working copies and LibreOffice profiles of an earlier run that was killed go now; the
    // folders of running instances are locked and stay.
    bridge::removeStaleScratchDirs();
    return std::make_shared<Application>();
}

void setApplicationFactory(ApplicationFactory factory) { currentFactory() = std::move(factory); }

ScopedApplicationFactory::ScopedApplicationFactory(ApplicationFactory factory) : saved_(currentFactory())
{
    currentFactory() = std::move(factory);
}

ScopedApplicationFactory::~ScopedApplicationFactory() { currentFactory() = std::move(saved_); }

} // namespace ppt
