/*
 * Checks a hand's scoring from outside the table. The match loop calls handStarting before each
 * deal, seats call observe before each choice, the animator calls trickGathered once a trick is
 * credited, and the loop calls beforeNext and then handEnded around "Next". For Madrasso, observe
 * reads the marriage lines in Label4 bit by bit, keeping the part already read, and checks each
 * line's value and the table's declared flag, and reports a suit shown twice in one hand. Only a
 * full hand has its card points and match-score growth compared with the game's totals.
 */
#include "sim_hand_watch.h"

#include <cctype>

namespace qel::sim {
namespace {

constexpr int MarriageValue = 20;
constexpr int TrumpMarriageValue = 40;

// Returns the index of the suit name equal to the text as it stands, or -1. marriageSeen_ and the
// table's marriageDeclared use the same index.
int suitNamed(const std::string& name) {
    for (std::size_t k = 0; k < suitNames.size(); ++k)
        if (suitNames[k] == name) return static_cast<int>(k);
    return -1;
}

} // namespace

HandWatch::HandWatch(const GameSpec& game, const TableState& state, const Scene& scene, InvariantLog& log,
                     std::function<std::string()> where)
    : game_(game), s_(state), scene_(scene), log_(log), where_(std::move(where)) {}

void HandWatch::handStarting() {
    gathers_ = 0;
    endsInside_ = false;
    // scoreAtStart_ measures what the whole hand adds, marriages included. scoreBeforeNext_ is
    // refreshed before each Next, so after the last Next it holds the score from just before
    // end-of-hand scoring.
    scoreAtStart_ = s_.matchScore;
    scoreBeforeNext_ = s_.matchScore;
    linesRead_.clear();
    marriageSeen_.fill(false);
    marriagePoints_.fill(0);
}

void HandWatch::observe() {
    if (game_.kind != GameKind::Madrasso) return;
    const std::string& text = scene_.Label4.text;
    // Inside a trick the lines only grow, so the text already read must still be a prefix. If it
    // is not, the change is reported and reading restarts from the beginning.
    if (text.compare(0, linesRead_.size(), linesRead_) != 0) {
        // Only gathering a trick empties the lines, and the watch hears of that first.
        report("the marriage lines changed inside a trick: '" + linesRead_ + "' became '" + text + "'");
        linesRead_.clear();
    }
    const auto end = text.rfind('\n');
    // Only whole lines ending in a newline are read. Example: after "You:40 coppe\n" is read, the
    // text "You:40 coppe\n2nd: 20 sp" still has its last newline at 12, and 13 <= 13, so nothing
    // new is read yet.
    if (end == std::string::npos || end + 1 <= linesRead_.size()) return;
    readMarriageLines(text.substr(linesRead_.size(), end + 1 - linesRead_.size()));
    linesRead_ = text.substr(0, end + 1);
}

void HandWatch::trickGathered() {
    // Reads the lines still pending before clearing them, since they go with the trick.
    observe();
    linesRead_.clear();
    ++gathers_;
    // Once set, the flag stays until the next handStarting.
    endsInside_ = endsInside_ || matchEndsInsideHand(s_);
}

void HandWatch::beforeNext() {
    observe();
    scoreBeforeNext_ = s_.matchScore;
}

HandOutcome HandWatch::handEnded() {
    HandOutcome o;
    o.full = gathers_ == s_.handLength() && !endsInside_;
    o.handPoints = s_.handPoints;
    if (o.full) checkFullHand();
    return o;
}

void HandWatch::readMarriageLines(const std::string& lines) {
    std::size_t from = 0;
    // The text passed in always ends in a newline, so no partial line is left over.
    for (std::size_t nl = lines.find('\n'); nl != std::string::npos; nl = lines.find('\n', from)) {
        readMarriageLine(lines.substr(from, nl - from));
        from = nl + 1;
    }
}

// "You:40 coppe" or "2nd: 20 spade": who, how much, which suit.
void HandWatch::readMarriageLine(const std::string& line) {
    static const std::array<std::string, 2> prefixes = {"You:", "2nd: "};
    int seat = -1;
    for (std::size_t k = 0; k < prefixes.size() && seat < 0; ++k)
        if (line.compare(0, prefixes[k].size(), prefixes[k]) == 0) seat = static_cast<int>(k);
    // The prefix gives the seat: "You:" is 0 and "2nd: " is 1. The digits follow it, and the rest
    // of the line must equal a suitNames entry exactly. Example: "You:40…" gives seat 0 and digits
    // at 4..5, so the value is 40.
    const std::size_t digits = seat < 0 ? 0 : prefixes[static_cast<std::size_t>(seat)].size();
    std::size_t past = digits;
    while (past < line.size() && std::isdigit(static_cast<unsigned char>(line[past]))) ++past;
    const int suit = suitNamed(line.substr(past));
    // At most three digits are accepted, which keeps stoi in range.
    if (seat < 0 || suit < 0 || past == digits || past - digits > 3) {
        report("unreadable marriage line '" + line + "'");
        return;
    }
    const int value = std::stoi(line.substr(digits, past - digits));
    const auto k = static_cast<std::size_t>(suit);
    // A repeat is reported, but it is still counted below, so its value adds to the seat's
    // marriage points a second time.
    if (marriageSeen_[k]) report("the marriage of" + suitNames[k] + " is declared twice in one hand ('" + line + "')");
    // Example: with coppe as trump, "You:20 coppe" is reported as worth 40.
    const int expected = suit == s_.trumpSuit ? TrumpMarriageValue : MarriageValue;
    if (value != expected)
        report("marriage line '" + line + "' is worth " + std::to_string(expected) + " with the trump " +
               (s_.trumpSuit == EmptySlot ? std::string(" none") : suitNames[s_.trumpSuit]));
    if (!s_.marriageDeclared[k]) report("marriage line '" + line + "' without the suit marked declared");
    marriageSeen_[k] = true;
    marriagePoints_[static_cast<std::size_t>(seat)] += value;
}

void HandWatch::checkFullHand() {
    const int total = s_.handPoints[0] + s_.handPoints[1];
    if (total != game_.handCardPoints)
        report("the card points of the hand add up to " + std::to_string(total) + " " + game_.pointUnit + ", not " +
               std::to_string(game_.handCardPoints));
    std::array<int, 2> added{};
    // The difference from the snapshot taken before the last Next, that is, what end-of-hand
    // scoring alone added.
    for (std::size_t seat = 0; seat < 2; ++seat) added[seat] = s_.matchScore[seat] - scoreBeforeNext_[seat];

    if (game_.kind == GameKind::Tressette) {
        for (std::size_t seat = 0; seat < 2; ++seat)
            if (added[seat] != s_.handPoints[seat] / 3)
                report("seat " + std::to_string(seat) + " has " + std::to_string(s_.handPoints[seat]) +
                       " thirds, but the hand added " + std::to_string(added[seat]) + " points to its match score");
        if (added[0] + added[1] != game_.wholePointsPerHand)
            report("the hand added " + std::to_string(added[0] + added[1]) + " whole points to the match, not " +
                   std::to_string(game_.wholePointsPerHand));
    } else if (game_.kind == GameKind::Madrasso) {
        for (std::size_t seat = 0; seat < 2; ++seat) {
            if (added[seat] != s_.handPoints[seat])
                report("seat " + std::to_string(seat) + " has " + std::to_string(s_.handPoints[seat]) +
                       " points, but the hand end added " + std::to_string(added[seat]) + " to its match score");
            // Measured from the hand's start, so it includes marriages credited during play as
            // well as the end-of-hand card points.
            const int gained = s_.matchScore[seat] - scoreAtStart_[seat];
            if (gained != s_.handPoints[seat] + marriagePoints_[seat])
                report("seat " + std::to_string(seat) + " gained " + std::to_string(gained) + " in the hand, not its " +
                       std::to_string(s_.handPoints[seat]) + " card points and " +
                       std::to_string(marriagePoints_[seat]) + " of marriages shown");
        }
    }
}

} // namespace qel::sim
