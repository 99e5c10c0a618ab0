/*
 * Brings the local high scores and the server's table together in one blocking pass. Run posts a
 * fetch until ParseReply accepts a reply, lets MergeLocalScores overwrite the places that local
 * entries beat, then posts each place flagged for upload. The upload flag is what links the merge
 * to the sending. The cancel flag is tested before each fetch, handed to the HTTP client and read
 * once more when the outcome is settled.
 */
#include "frontend/menus/ScoreExchange.h"

#include "engine/net/HttpClient.h"

#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <string_view>

namespace
{
constexpr size_t kTextLimit = 19;
constexpr const char* kGameId = "1";
constexpr const char* kFetchOperation = "1";
constexpr const char* kUploadOperation = "2";

// The text cut to the 19 characters a 20-byte field holds.
void CopyField(char (&field)[20], std::string_view text)
{
    // Clearing the whole field removes the rest of a longer earlier text and leaves byte 19 as the
    // terminating zero, which memcpy does not add.
    std::memset(field, 0, sizeof field);
    const size_t n = text.size() < kTextLimit ? text.size() : kTextLimit;
    std::memcpy(field, text.data(), n);
}

// A whole decimal number with an optional minus sign that fits 32 bits; anything else
// (no digits, other characters, too many digits) is refused.
bool ReadInt32(std::string_view text, int32_t& value)
{
    size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        at = 1;
    // Refuses an empty text as well as a lone minus sign.
    if (at == text.size())
        return false;
    int64_t number = 0;
    for (; at < text.size(); ++at)
    {
        const char c = text[at];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
        // Testing after every digit keeps number far below the 64-bit limit however long the text
        // is. The extra 1 lets the magnitude 2147483648 pass, which is valid only with a minus
        // sign; the range test after the loop refuses it without one.
        if (number > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1)
            return false;
    }
    number = negative ? -number : number;
    if (number > std::numeric_limits<int32_t>::max() || number < std::numeric_limits<int32_t>::min())
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

// One line "slot,name,score,date"; the date is the rest of the line.
bool ReadLine(std::string_view line, COnlineScoreEntry& entry)
{
    // For "4,Ann,1200,a,b" the commas used are at 1, 5 and 10, which gives slot "4", name "Ann",
    // score "1200" and date "a,b". A comma inside a name would shift every later field, which is
    // why NameAsSent removes it.
    const size_t first = line.find(',');
    if (first == std::string_view::npos)
        return false;
    const size_t second = line.find(',', first + 1);
    if (second == std::string_view::npos)
        return false;
    const size_t third = line.find(',', second + 1);
    if (third == std::string_view::npos)
        return false;
    const std::string_view slot = line.substr(0, first);
    const std::string_view name = line.substr(first + 1, second - first - 1);
    const std::string_view score = line.substr(second + 1, third - second - 1);
    const std::string_view date = line.substr(third + 1);
    if (slot.empty() || name.empty() || score.empty() || date.empty())
        return false;
    // The numbers go straight into entry, so a refused line can leave its slot id or score changed
    // while name and date stay blank.
    if (!ReadInt32(slot, entry.slotId) || !ReadInt32(score, entry.score) || entry.score < 1)
        return false;
    CopyField(entry.name, name);
    CopyField(entry.date, date);
    return true;
}
} // namespace

CScoreExchange::CScoreExchange(CNetSettings settings, const std::atomic<bool>& cancel)
    : m_settings(std::move(settings)), m_cancel(cancel)
{
}

bool CScoreExchange::ParseReply(const char* body, COnlineScoreTable& received)
{
    received = COnlineScoreTable{};
    if (body == nullptr)
        return false;
    const std::string_view text(body);
    size_t at = text.find("<BODY>");
    if (at == std::string_view::npos)
        return false;
    at += std::strlen("<BODY>");
    // Any mix of CR and LF is skipped here, but the marker line itself must end in a bare LF.
    while (at < text.size() && (text[at] == '\r' || text[at] == '\n'))
        ++at;
    constexpr std::string_view kMarker = "updateronline\n";
    if (text.substr(at, kMarker.size()) != kMarker)
        return false;
    at += kMarker.size();
    // The size of the table sets how many lines are required; text after the last of them is
    // ignored.
    for (COnlineScoreEntry& entry : received)
    {
        // When the line before had no LF, at is one past the end of the text. This test catches
        // that before substr, which would throw for such a position.
        if (at >= text.size())
            return false;
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        if (!ReadLine(text.substr(at, end - at), entry))
            return false;
        at = end + 1;
    }
    return true;
}

std::string CScoreExchange::NameAsSent(const char* name)
{
    std::string sent;
    for (size_t i = 0; name != nullptr && name[i] != '\0' && i < kTextLimit; ++i)
    {
        // As a plain char, a byte from 0x80 up could be negative and would then be blanked as a
        // control character. Unsigned, it passes through unchanged.
        const auto c = static_cast<unsigned char>(name[i]);
        sent += (c < 0x20 || c == 0x7F || c == ',' || c == '"') ? ' ' : static_cast<char>(c);
    }
    return sent;
}

void CScoreExchange::MergeLocalScores(const CHighScoreTable& local, COnlineScoreTable& received,
                                      const std::string& today)
{
    // insert is the place being contested and moves up only after an entry was put there. With 300
    // and 100 in the two lowest places, a local 200 replaces the 100; a local 250 is then held
    // against the 300 and fails, and a local 400 takes that place. Places are overwritten where
    // they stand, nothing is shifted down.
    int insert = kHighScoreCount - 1;
    for (int i = kHighScoreCount - 1; i >= 0 && insert >= 0; --i)
    {
        const CHighScoreEntry& entry = local[static_cast<size_t>(i)];
        if (std::strcmp(entry.name, kPlaceholderName) == 0)
            continue;
        const std::string name = NameAsSent(entry.name);
        // A nameless line in the server's table would make every player's reply fail.
        if (name.empty())
            continue;
        bool listed = false;
        // The search covers places already overwritten in this merge, so two identical local
        // entries are entered once.
        for (const COnlineScoreEntry& record : received)
            listed = listed || (record.name == name && static_cast<uint32_t>(record.score) == entry.score);
        if (listed)
            continue;
        COnlineScoreEntry& place = received[static_cast<size_t>(insert)];
        // Scores from the server are at least 1, so the comparison is made unsigned.
        if (entry.score <= static_cast<uint32_t>(place.score))
            continue;
        CopyField(place.name, name);
        // The reply's scores fit 32 signed bits; a larger local score is kept at the top.
        place.score = entry.score > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())
                          ? std::numeric_limits<int32_t>::max()
                          : static_cast<int32_t>(entry.score);
        CopyField(place.date, today);
        place.upload = 1;
        --insert;
    }
}

std::string CScoreExchange::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime's buffer is shared by every thread; this one is the caller's.
    if (localtime_r(&now, &local) == nullptr)
        return std::string();
    // The date takes 10 characters and a zero for a four-digit year, which fits this buffer and a
    // table entry's date field.
    char text[20] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

CScoreUpdateResult CScoreExchange::Run(const CHighScoreTable& local, const std::string& today) const
{
    CScoreUpdateResult result;
    // About 200 KB: kept off the worker's stack.
    auto client = std::make_unique<CHttpClient>();
    client->SetTimeouts(m_settings.timeouts);
    client->SetCancelFlag(&m_cancel);
    const std::string url = m_settings.ScoreUrl();
    const char* agent = m_settings.agent.c_str();
    const auto ended = [this, &result](CScoreUpdateResult::Outcome outcome)
    {
        // A raised flag overrides whatever was reached: a request that failed because of it is not
        // reported as a server failure, and a finished exchange is not stored.
        result.outcome = m_cancel.load() ? CScoreUpdateResult::Outcome::Cancelled : outcome;
        return result;
    };

    bool fetched = false;
    for (int attempt = 0; attempt < kFetchAttempts && !fetched && !m_cancel.load(); ++attempt)
    {
        client->ClearFields();
        client->AddField("gameID", kGameId, 0);
        client->AddField("OperationID", kFetchOperation, 0);
        // A reply that cannot be parsed uses up an attempt just like a failed request. ParseReply
        // clears the table each time, so nothing of a bad reply carries over to the next attempt.
        fetched = client->Request(url.c_str(), CHttpClient::kMethodPostMultipart, agent) &&
                  ParseReply(client->GetResponse(), result.received);
    }
    if (!fetched)
        return ended(CScoreUpdateResult::Outcome::Unreachable);

    MergeLocalScores(local, result.received, today);
    for (const COnlineScoreEntry& record : result.received)
    {
        if (record.upload == 0)
            continue;
        // Both texts are named variables so that the pointers given to AddField stay valid until
        // the request is done.
        const std::string slot = std::to_string(record.slotId);
        const std::string score = std::to_string(record.score);
        client->ClearFields();
        client->AddField("gameID", kGameId, 0);
        client->AddField("OperationID", kUploadOperation, 0);
        client->AddField("slotID", slot.c_str(), 0);
        client->AddField("playerName", record.name, 0);
        client->AddField("score", score.c_str(), 0);
        client->AddField("date", record.date, 0);
        // What the server answers to an upload is not examined.
        if (!client->Request(url.c_str(), CHttpClient::kMethodPostMultipart, agent))
            return ended(CScoreUpdateResult::Outcome::Abandoned);
    }
    return ended(CScoreUpdateResult::Outcome::Stored);
}
