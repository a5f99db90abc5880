#include "browser/Addresses.h"

#include <gmock/gmock.h>

#include "browser/SiteMenus.h"
#include "common/LinkDownload.h"
#include "common/Sites.h"

namespace quillo {
namespace {

using namespace testing;

class Addresses : public Test {
    void SetUp() override {
        ASSERT_EQ(Sites::Load(BUILT_BUNDLE "/Contents/Resources/Sites.json"), std::nullopt);
    }
};

TEST_F(Addresses, TheAddressFieldTellsAddressesFromSearches) {
    const std::string search = "https://www.google.com/search?q=";
    for (const auto& [typed, url] : std::map<std::string, std::string>{
             {"HTTPS://host", "HTTPS://host"},
             {"http://a b", "http://a b"},
             {"example.com/a b", "http://example.com/a b"},
             {"ftp://example.com", "http://ftp://example.com"},
             {"localhost:80", search + "localhost%3A80"},
             {"C++ {q}&猫", search + "C%2B%2B%20%7Bq%7D%26%E7%8C%AB"},
             {"", search}})
        EXPECT_EQ(AddressFieldURL(typed), url);
}

TEST_F(Addresses, TheSearchFieldSeparatesWordsAtBothKindsOfSpace) {
    EXPECT_THAT(SearchFieldURL("C++ a\u3000b %20"),
                MatchesRegex(R"(https://www\.google\.co\.jp/search\?q=C%2B%2B\+a\+b\+%2520)"
                             R"(&gws_rd=cr&ei=[A-Za-z0-9-]{22})"));
}

TEST_F(Addresses, TheIconServiceLearnsOnlySchemeAndHost) {
    const std::string service = "https://www.google.com/s2/favicons?domain=";
    EXPECT_EQ(SiteIconURL("https://me:secret@Example.com:8443/inbox?token=1#x"),
              service + "https%3A%2F%2Fexample.com");
    EXPECT_EQ(SiteIconURL("http://[::1]/"), service + "http%3A%2F%2F%5B%3A%3A1%5D");
    for (const char* local : {"file:///home/me/a.html", "about:blank", "data:,http://a/", ""})
        EXPECT_EQ(SiteIconURL(local), std::nullopt) << local;
}

TEST_F(Addresses, EveryShippedSiteIsReachedOverHttps) {
    for (const SiteRow& row : SiteRows())
        EXPECT_TRUE(row.text == "-" || SiteURL(row, "q", "u").starts_with("https://")) << row.text;
}

TEST(DownloadLinks, AreWebAddressesWithOneOfSixEndings) {
    for (const char* url : {"http://h/a.tqp", "https://h/a.ZIP", "HTTP://h/a.xml", "http://h/a.tqo",
                            "http://h/a.sit", "http://h/get?f=a.mp4"})
        EXPECT_TRUE(IsDownloadLink(url)) << url;
    for (const char* url :
         {"http://h/a.zip?x=1", "http://h/a.zip#top", "http://h/a.tar.gz", "file:///a.xml", "zip"})
        EXPECT_FALSE(IsDownloadLink(url)) << url;
}

TEST(DownloadLinks, TheNameIsTheLastPieceAndNeverAPath) {
    for (const auto& [url, name] :
         std::map<std::string, std::string>{{"http://h/My%20Document.sit", "My%20Document.sit"},
                                            {"http://h/..%2F..%2Fa.zip", "..%2F..%2Fa.zip"},
                                            {"http://h/get?f=../../a.zip", "a.zip"},
                                            {"http://h/photo.png?size=1/2", "photo.png"},
                                            {"http://h/..", "download"},
                                            {"http://h/", "download"}})
        EXPECT_EQ(DownloadName(url), name);
}

}  // namespace
}  // namespace quillo
