#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quillo {

// The four site buttons.
enum SiteButton { kDictionaries, kTranslation, kSearchSites, kNews };

struct SiteRow {
    enum class Target {
        Tab,
        Pane,
        TabWithForm,  // the site's front page, whose search form is then filled in
    };

    SiteButton menu;
    std::string_view text;       // "-" for a separator
    std::string_view pattern{};  // {q}: the query, {url}: the page to translate; else of Sites.json
    Target target = Target::Tab;
};

// The rows of all four menus, in order.
std::span<const SiteRow> SiteRows();

// The rows of the pane's own translation menu.
std::span<const SiteRow> PaneTranslationRows();

// The first of the three texts that isn't empty, else a fixed one.
std::string SiteQuery(const std::string& searchField, const std::string& selection,
                      const std::string& clipboard);

std::string SiteURL(const SiteRow& row, const std::string& query, const std::string& pageURL);

}  // namespace quillo
