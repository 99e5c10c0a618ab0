#pragma once

#include "engine/net/NetSettings.h"
#include "frontend/persist/GameSettings.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

// One place of the online table as the score server lists it.
struct COnlineScoreEntry
{
    char name[20] = {}; // at most 19 characters, zero-terminated
    int32_t score = 0;
    int32_t slotId = 0; // the server's number for the place
    char date[20] = {}; // the server's text, or "%Y-%m-%d" for a merged entry
    uint8_t upload = 0; // 1: merged from the local table and still to be sent
};
using COnlineScoreTable = std::array<COnlineScoreEntry, kHighScoreCount>;

// How an update ended, and the table it received (merged with the local entries).
struct CScoreUpdateResult
{
    enum class Outcome
    {
        Stored,      // fetched, merged and every upload made: the received table is the new online table
        Abandoned,   // an upload failed: nothing is to be stored
        Unreachable, // three fetches failed: the player is asked whether to try again
        Cancelled,   // ended early by its cancel flag: nothing is to be shown or stored
    };
    Outcome outcome = Outcome::Unreachable;
    COnlineScoreTable received{};
};

// The exchange with the score server: fetch the server's table (three attempts), merge
// the local entries that beat its lowest places into it, and send each merged entry.
// Every request is a multipart POST to the score URL under the agent text of the
// network settings. It blocks its thread for as long as the server takes (within the
// time limits), touches nothing but its own data, and ends early when its cancel flag
// is raised.
class CScoreExchange
{
public:
    static constexpr int kFetchAttempts = 3;
    // The placeholder of an empty place: 19 dots.
    static constexpr const char* kPlaceholderName = "...................";

    // cancel is not owned and must outlive the exchange.
    CScoreExchange(CNetSettings settings, const std::atomic<bool>& cancel);

    // The whole update; today is the date merged entries carry ("%Y-%m-%d").
    CScoreUpdateResult Run(const CHighScoreTable& local, const std::string& today) const;

    // Reads the server's table from a reply body: after the first "<BODY>" and any line
    // ends, the line "updateronline", then 15 lines "slot,name,score,date" (the last may
    // end with the text). False when anything is missing, a field is empty, a number is
    // not a whole decimal within 32 bits or a score is below 1; the records read before
    // stay. Names and dates are cut to 19 characters. received is cleared first.
    static bool ParseReply(const char* body, COnlineScoreTable& received);

    // Each local entry, lowest first, that has a name, is not a placeholder and is not listed already
    // (same name as sent and same score) takes the place it beats, counted from the
    // bottom of the received table: the entry's name as sent, its score, today and the
    // upload flag, keeping the place's slot id; the next entry then competes for the
    // place above. An entry that does not beat that place changes nothing.
    static void MergeLocalScores(const CHighScoreTable& local, COnlineScoreTable& received,
                                 const std::string& today);

    // The name as it goes to the server and comes back: cut to 19 characters, and ',',
    // '"', CR, LF and every other control character made a blank, so that one name can
    // neither add a form field nor break the reply's lines for every player.
    static std::string NameAsSent(const char* name);

    // Today in local time as "%Y-%m-%d"; safe on any thread.
    static std::string Today();

private:
    CNetSettings m_settings;
    const std::atomic<bool>& m_cancel;
};
