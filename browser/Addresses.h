#pragma once

#include <optional>
#include <string>

// How what the user types becomes an address or a script.
namespace quillo {

// For the address field: an address as it stands, a text with a dot as a host, else a search.
std::string AddressFieldURL(const std::string& typed);

std::string SearchFieldURL(const std::string& typed);

// An address can be megabytes long, and laying all that out would stall the window.
std::string ShortenedForField(const std::string& url);

// The icon service is told the page's scheme and host and nothing more. Nothing for a page that
// isn't on the web.
std::optional<std::string> SiteIconURL(const std::string& pageURL);

// Searches the web for `term` within the site of the page that it runs in.
std::string SiteSearchScript(const std::string& term);

// Fills in and submits the search form of `siteURL`. Does nothing in a page of any other site.
std::string FormFillingScript(const std::string& siteURL, const std::string& text);

}  // namespace quillo
