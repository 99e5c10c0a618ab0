#include "frontend/app/FatalErrors.h"

#include "engine/core/GameException.h"

#include <exception>
#include <new>

namespace
{
// A release step that fails in turn must not hide the first error.
void ReleaseQuietly(const std::function<void()>& release)
{
    if (!release)
        return;
    try
    {
        release();
    }
    catch (...)
    {
    }
}

void ReportAfterRelease(const QTRGameException& error, const std::function<void()>& release)
{
    ReleaseQuietly(release);
    error.Report(kMessageBoxOk);
}
} // namespace

bool RunReportingFatalErrors(const std::function<void()>& stage, const std::function<void()>& release)
{
    try
    {
        stage();
        return true;
    }
    catch (const QTRGameException& error)
    {
        ReportAfterRelease(error, release);
    }
    catch (const std::bad_alloc&)
    {
        // What unwinding gave back is usually enough for the release and the report.
        ReportAfterRelease(QTRGameException("Main", 0, "Out Of Memory!"), release);
    }
    catch (const std::exception& error)
    {
        ReportAfterRelease(QTRGameException("Main", 0, error.what()), release);
    }
    return false;
}
