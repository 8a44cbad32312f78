#include "ops/error_state.h"

#include <cerrno>
#include <exception>
#include <new>

#include "common/file_system.h"
#include "ppt/om/automation_error.h"

namespace ops {

namespace {

// The automation number that stands for a failed file-system call.
int numberOf(const common::FileError& e)
{
    switch (e.systemError()) {
    case ENOENT: return ppt::errnum::fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ppt::errnum::accessDenied;
    case ENOSPC: return ppt::errnum::diskFull;
    default: return ppt::errnum::failed;
    }
}

} // namespace

bool ErrorState::attempt(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const ppt::AutomationError& e) {
        record(e.Number(), e.Description());
    } catch (const common::FileError& e) {
        record(numberOf(e), e.description());
    } catch (const std::bad_alloc&) {
        record(ppt::errnum::failed, QStringLiteral("内存不足"));
    } catch (const std::exception& e) {
        // Platform failures (file system, Qt) carry no number of their own.
        record(ppt::errnum::failed, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        record(ppt::errnum::failed, QStringLiteral("未知错误"));
    }
    return false;
}

bool ErrorState::test(const std::function<bool()>& condition)
{
    bool value = true;
    attempt([&] { value = condition(); });
    return value;
}

void ErrorState::record(int number, const QString& description)
{
    number_ = number != 0 ? number : ppt::errnum::failed;
    description_ = description;
}

void ErrorState::clear()
{
    number_ = 0;
    description_.clear();
}

} // namespace ops
