/*
 * Turns one Stats snapshot into text in two forms: an HTML page with inline SVG charts, and a JSON
 * document. RenderOperatorPage puts a totals table in front of the strings returned by the chart
 * builders, while StatsJson walks the same vectors and writes the plain figures. Neither keeps
 * state or reads the store, so the output depends on the Stats argument alone. Both format days
 * through DayText, so a day reads the same in the chart and in the JSON. Each chart is scaled to
 * its own largest value, so bar lengths cannot be compared between charts.
 */
#include "server/OperatorPage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace server {

namespace {

// Reasons and names come from clients: everything written into the page is escaped.
std::string Escape(std::string_view s) {
    // A single pass over the input, so the ampersand of an entity just written is not escaped
    // again. Both kinds of quote are covered because the result also goes into attribute values.
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Pixels: the least width of the bar charts, which grow with their data, and the fixed width of
// the flow charts.
constexpr int kWidth = 720;
// Height in pixels of the tallest bar. The baseline lies at kBarArea + 10, and the SVG is 50
// taller than this to leave room for the labels below it.
constexpr int kBarArea = 180;

std::string PlayersPerDay(const Stats& s) {
    const int n = int(s.playersPerDay.size());
    // Starts at 1, not 0, so that an empty list or one with only zero counts does not divide by
    // zero below.
    int64_t top = 1;
    for (const auto& d : s.playersPerDay) top = std::max(top, d.count);
    // Pixels per day. 10 days get 680 / 10 = 68 each; 200 days would get 3, so they are held at 8
    // and the chart widens to 40 + 1600 = 1640 instead.
    const int slot = n ? std::max(8, (kWidth - 40) / n) : 0;
    const int width = std::max(kWidth, 40 + slot * n);
    std::string svg = fmt::format(
        "<svg id=\"players-per-day\" xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" role=\"img\">"
        "<title>Players per day</title>",
        width, kBarArea + 50);
    svg += fmt::format("<line x1=\"30\" y1=\"{0}\" x2=\"{1}\" y2=\"{0}\" stroke=\"#888\"/>", kBarArea + 10, width - 5);
    for (int i = 0; i < n; ++i) {
        const auto& d = s.playersPerDay[size_t(i)];
        // A count of 3 with a top of 4 gives 135 of the 180 pixels. SVG y grows downwards, so the
        // bar has to start at 190 - 135 = 55 to stand on the baseline.
        const int h = int(double(d.count) / double(top) * kBarArea);
        const int x = 35 + i * slot;
        const std::string day = DayText(d.day);
        svg += fmt::format(
            "<rect class=\"bar\" data-day=\"{0}\" data-value=\"{1}\" x=\"{2}\" y=\"{3}\" width=\"{4}\" height=\"{5}\" "
            "fill=\"#3b7dd8\"><title>{0}: {1}</title></rect>",
            day, d.count, x, kBarArea + 10 - h, std::max(2, slot - 6), h);
        svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"11\">{}</text>", x, kBarArea + 8 - h, d.count);
        // Cuts "YYYY-" off the day, as only "MM-DD" fits under a narrow bar; the full date stays
        // in the bar's title.
        svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"10\">{}</text>", x, kBarArea + 26, day.substr(5));
    }
    return svg + "</svg>";
}

std::string Funnel(const Stats& s) {
    const int n = int(s.funnel.size());
    // Both bars of a level are scaled by the largest reached count, so their heights compare
    // directly. A won count above it would draw past the top of the bar area.
    int64_t top = 1;
    for (const auto& l : s.funnel) top = std::max(top, l.reached);
    // The minimum is twice that of the daily chart because two bars share a slot: at 16 pixels
    // each bar gets (16 - 6) / 2 = 5, and the remaining 6 separate the levels.
    const int slot = n ? std::max(16, (kWidth - 40) / n) : 0;
    const int width = std::max(kWidth, 40 + slot * n);
    std::string svg = fmt::format(
        "<svg id=\"level-funnel\" xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" role=\"img\">"
        "<title>Level funnel</title>",
        width, kBarArea + 50);
    svg += fmt::format("<line x1=\"30\" y1=\"{0}\" x2=\"{1}\" y2=\"{0}\" stroke=\"#888\"/>", kBarArea + 10, width - 5);
    const int bar = std::max(3, (slot - 6) / 2);
    for (int i = 0; i < n; ++i) {
        const auto& l = s.funnel[size_t(i)];
        const int x = 35 + i * slot;
        const int hr = int(double(l.reached) / double(top) * kBarArea);
        const int hw = int(double(l.won) / double(top) * kBarArea);
        svg += fmt::format(
            "<rect class=\"reached\" data-level=\"{0}\" data-value=\"{1}\" x=\"{2}\" y=\"{3}\" width=\"{4}\" "
            "height=\"{5}\" fill=\"#8fb3e8\"><title>level {0} reached by {1}</title></rect>",
            l.level, l.reached, x, kBarArea + 10 - hr, bar, hr);
        svg += fmt::format(
            "<rect class=\"won\" data-level=\"{0}\" data-value=\"{1}\" x=\"{2}\" y=\"{3}\" width=\"{4}\" "
            "height=\"{5}\" fill=\"#2f9e44\"><title>level {0} won by {1}</title></rect>",
            l.level, l.won, x + bar, kBarArea + 10 - hw, bar, hw);
        svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"11\">{}</text>", x, kBarArea + 26, l.level);
    }
    return svg + "</svg>";
}

// Sources grow right of the middle line, sinks left of it, one row per reason.
std::string Flows(const Stats& s, const std::string& currency) {
    // Points into s.resources, which stays unchanged for the whole call. The order of the rows is
    // the order in Stats.
    std::vector<const ResourceFlow*> rows;
    int64_t top = 1;
    for (const auto& r : s.resources)
        if (r.currency == currency) {
            rows.push_back(&r);
            // Sizes are compared without their sign. The side of the middle line is chosen by the
            // flow text alone, never by the sign of the amount.
            top = std::max(top, std::abs(r.amount));
        }
    const int rowH = 22;
    const int mid = kWidth / 2;
    // The currency goes into the id and title as it is, unlike the reason, so callers must pass a
    // fixed word. The height counts at least one row, so an empty chart still shows its middle
    // line.
    std::string svg = fmt::format(
        "<svg id=\"{0}-flows\" xmlns=\"http://www.w3.org/2000/svg\" width=\"{1}\" height=\"{2}\" role=\"img\">"
        "<title>{0}: sources and sinks</title>",
        currency, kWidth, 20 + rowH * std::max<int>(1, int(rows.size())));
    svg += fmt::format("<line x1=\"{0}\" y1=\"0\" x2=\"{0}\" y2=\"{1}\" stroke=\"#888\"/>", mid,
                       20 + rowH * std::max<int>(1, int(rows.size())));
    for (size_t i = 0; i < rows.size(); ++i) {
        const ResourceFlow& r = *rows[i];
        const bool source = r.flow == "Source";
        // The longest bar is 360 - 150 = 210 pixels, which leaves 150 on either side for its
        // label. An amount of 50 with a top of 200 gets 52.
        const int w = int(double(std::abs(r.amount)) / double(top) * (mid - 150));
        const int y = 10 + int(i) * rowH;
        const std::string reason = Escape(r.reason);
        svg += fmt::format(
            "<rect class=\"{0}\" data-reason=\"{1}\" data-value=\"{2}\" x=\"{3}\" y=\"{4}\" width=\"{5}\" "
            "height=\"{6}\" fill=\"{7}\"><title>{1}: {2}</title></rect>",
            source ? "source" : "sink", reason, r.amount, source ? mid : mid - w, y, w, rowH - 6,
            source ? "#2f9e44" : "#d9480f");
        // A sink's label is anchored at its end, so its text runs left, away from the bar, however
        // long the reason is.
        svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"11\" text-anchor=\"{}\">{} {}</text>",
                           source ? mid + w + 4 : mid - w - 4, y + 12, source ? "start" : "end", reason, r.amount);
    }
    return svg + "</svg>";
}

}  // namespace

// Counts in years that start on 1 March, which puts the leap day last. Day 0 becomes 719468: era
// 4, day 135080 of the era, year 369 of it, day 306 of that year, month index 10, which gives
// 1970-01-01.
std::string DayText(int64_t z) {
    // Days to a civil date (proleptic Gregorian).
    z += 719468;
    // An era is 400 years, or 146097 days. The shift for negative values makes the division round
    // down, so doe stays within 0 to 146096 for early dates too.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Day 1460 is the leap day closing the fourth
    // year: (1460 - 1) / 365 is 3, where a plain division would already give 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index with March as 0 and February as 11. Five months from March on have 153 days,
    // which gives the month lengths without a table.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    const int64_t y = yoe + era * 400 + (m <= 2);
    return fmt::format("{:04}-{:02}-{:02}", y, m, d);
}

std::string RenderOperatorPage(const Stats& s) {
    std::string html =
        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Overhawk back end</title>"
        "<style>body{font-family:sans-serif;margin:24px;color:#222}h2{margin-top:28px;font-size:18px}"
        "table{border-collapse:collapse}td{padding:2px 12px 2px 0}</style></head><body>"
        "<h1>Overhawk back end</h1>";
    html += fmt::format(
        "<table id=\"totals\"><tr><td>players</td><td id=\"players\">{}</td></tr>"
        "<tr><td>syncs</td><td id=\"syncs\">{}</td></tr><tr><td>events</td><td id=\"events\">{}</td></tr></table>",
        s.players, s.syncs, s.events);
    html += "<h2>New players per day</h2>" + PlayersPerDay(s);
    html += "<h2>Level funnel: reached (light) and won (dark)</h2>" + Funnel(s);
    // Only these two currencies are drawn; a row with another one would appear in StatsJson alone.
    html += "<h2>Gold: sources (right) and sinks (left)</h2>" + Flows(s, "gold");
    html += "<h2>Cash: sources (right) and sinks (left)</h2>" + Flows(s, "cash");
    return html + "</body></html>";
}

std::string StatsJson(const Stats& s) {
    // The ordered type keeps the keys in the order they are set here.
    nlohmann::ordered_json o;
    o["players"] = s.players;
    o["syncs"] = s.syncs;
    o["events"] = s.events;
    // Set to an array before the loop, so that an empty list is written as [] and not as null. The
    // other two lists do the same.
    o["playersPerDay"] = nlohmann::ordered_json::array();
    for (const auto& d : s.playersPerDay) o["playersPerDay"].push_back({{"day", DayText(d.day)}, {"players", d.count}});
    o["funnel"] = nlohmann::ordered_json::array();
    for (const auto& l : s.funnel) o["funnel"].push_back({{"level", l.level}, {"reached", l.reached}, {"won", l.won}});
    o["resources"] = nlohmann::ordered_json::array();
    for (const auto& r : s.resources)
        o["resources"].push_back(
            {{"currency", r.currency}, {"flow", r.flow}, {"reason", r.reason}, {"amount", r.amount}});
    // Compact, on one line. Reasons may hold bytes that are not valid UTF-8; the replace handler
    // substitutes them, where the default one would throw.
    return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace server
