#include "frontend/menus/ScoreUpdateWorker.h"

#include "platform/http/HttpSession.h"

#include <exception>

CScoreUpdateWorker::~CScoreUpdateWorker()
{
    Stop();
}

bool CScoreUpdateWorker::Start(const CHighScoreTable& local, const CNetSettings& settings,
                               const std::string& today)
{
    if (m_thread.joinable())
        return false;
    // The transfer library is readied here, on the main thread, before any worker uses it.
    platform::HttpGlobalInit();
    m_cancel = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_result.reset();
    }
    m_thread = std::thread(
        [this, local, settings, today]
        {
            CScoreUpdateResult result;
            try
            {
                result = CScoreExchange(settings, m_cancel).Run(local, today);
            }
            catch (const std::exception&)
            {
                // Out of memory in the middle of an exchange: nothing is stored.
                result.outcome = CScoreUpdateResult::Outcome::Abandoned;
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            m_result = result;
        });
    return true;
}

std::optional<CScoreUpdateResult> CScoreUpdateWorker::TakeResult()
{
    if (!m_thread.joinable())
        return std::nullopt;
    std::optional<CScoreUpdateResult> result;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_result)
            return std::nullopt;
        result = std::move(m_result);
        m_result.reset();
    }
    // The thread has handed over its result and ends at once.
    m_thread.join();
    return result;
}

void CScoreUpdateWorker::Stop()
{
    if (!m_thread.joinable())
        return;
    m_cancel = true;
    m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_result.reset();
}
