/*
 * Turns a ranking entry into one comma-separated line and back, using SaveUtilty's escaping so
 * that a comma in a name cannot shift the number fields.
 */
#include "profile/SaveRecords.h"

#include "data/CSVReader.h"
#include "profile/SaveUtilty.h"

namespace hl {

std::string RankData::ToString() const {
    return SaveUtilty::EscapeURL(m_nikeName) + "," + std::to_string(m_weekScore) + "," +
           std::to_string(m_recodeScore) + "," + std::to_string(m_rank);
}

RankData RankData::StringToData(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(',', start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Short text reads as a partial record: "Bob,10" gives week score 10, while the record score
    // and rank stay 0. The first piece needs no such check, because the split yields at least one
    // piece even for empty text.
    const auto number = [&](size_t i) { return i < pieces.size() ? data::ParseInt(pieces[i]).value_or(0) : 0; };
    RankData r;
    r.m_nikeName = SaveUtilty::UnEscapeURL(pieces[0]);
    r.m_weekScore = number(1);
    r.m_recodeScore = number(2);
    r.m_rank = number(3);
    return r;
}

}  // namespace hl
