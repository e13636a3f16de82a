// The form post's helper document: how a raw body becomes fields, the base address it loads with, and
// the escaping that keeps the values intact.

#include <gtest/gtest.h>

#include "platform/web/FormPost.h"

namespace {

using namespace vcl::formpost;
using Fields = TFormFields;
using vcl::String;

TEST(FormPostSplit, PairsSplitOnAmpersandAndAtTheFirstEquals) {
    EXPECT_EQ(SplitBody("login=demo&pass=demo123"), (Fields{{"login", "demo"}, {"pass", "demo123"}}));
    // "=" after the first one belongs to the value; the pairs are decoded as the content type says.
    EXPECT_EQ(SplitBody("pass=x=y+z%41"), (Fields{{"pass", "x=y zA"}}));
    // An encoded "&", "=" or "+" stays inside its value; an unencoded "&" starts a new pair.
    EXPECT_EQ(SplitBody("login=a%26b%3Dc%2Bd&pass=p%25ss+w%C3%B6rd"),
              (Fields{{"login", "a&b=c+d"}, {"pass", "p%ss wörd"}}));
    EXPECT_EQ(SplitBody("login=a&b=c"), (Fields{{"login", "a"}, {"b", "c"}}));
    // A "%" without two hex digits after it is kept as written.
    EXPECT_EQ(SplitBody("q=100%&r=%4&s=%zz"), (Fields{{"q", "100%"}, {"r", "%4"}, {"s", "%zz"}}));
    EXPECT_EQ(SplitBody("searchword=steel pipes wörd"), (Fields{{"searchword", "steel pipes wörd"}}));
}

TEST(FormPostSplit, EmptyValuesNamesAndPairs) {
    EXPECT_EQ(SplitBody(""), Fields{});
    EXPECT_EQ(SplitBody("login=&pass="), (Fields{{"login", ""}, {"pass", ""}}));
    EXPECT_EQ(SplitBody("flag"), (Fields{{"flag", ""}}));
    EXPECT_EQ(SplitBody("&&a=1&&"), (Fields{{"a", "1"}}));
    EXPECT_EQ(SplitBody("=v"), (Fields{{"", "v"}}));
}

TEST(FormPostOrigin, SchemeHostAndPortOfHttpAddressesOnly) {
    EXPECT_EQ(OriginOf("http://127.0.0.1:8080/user_home.php?agenting=true"), "http://127.0.0.1:8080/");
    EXPECT_EQ(OriginOf("HTTPS://Example.COM"), "https://example.com/");
    EXPECT_EQ(OriginOf("http://host?x=/y"), "http://host/");
    EXPECT_EQ(OriginOf("http://user:secret@host:81/p"), "http://host:81/") << "credentials are left out";
    EXPECT_EQ(OriginOf("file:///etc/passwd"), "");
    EXPECT_EQ(OriginOf("about:blank"), "");
    EXPECT_EQ(OriginOf("user_home.php"), "");
    EXPECT_EQ(OriginOf("http:///path"), "");
    EXPECT_EQ(OriginOf("http://ho st/"), "");
}

TEST(FormPostEscape, AttributeValuesCannotBreakOut) {
    EXPECT_EQ(HtmlAttributeEscape("a&b=\"c\"<d>'e'"), "a&amp;b=&quot;c&quot;&lt;d&gt;&#39;e&#39;");
    EXPECT_EQ(HtmlAttributeEscape("line1\r\nline2\tx"), "line1&#13;&#10;line2&#9;x");
    EXPECT_EQ(HtmlAttributeEscape("wörd"), "wörd");
}

TEST(FormPostDocument, OneHiddenFieldPerPairAndAnImmediateSubmit) {
    String doc = BuildPostDocument("http://h/s.php?a=1&b=2", SplitBody("login=a\"><script>x&pass=p w"));
    EXPECT_NE(doc.find("method=\"POST\""), String::npos);
    EXPECT_NE(doc.find("enctype=\"application/x-www-form-urlencoded\""), String::npos);
    EXPECT_NE(doc.find("action=\"http://h/s.php?a=1&amp;b=2\""), String::npos);
    EXPECT_NE(doc.find("<input type=\"hidden\" name=\"login\" value=\"a&quot;&gt;&lt;script&gt;x\">"),
              String::npos);
    EXPECT_NE(doc.find("<input type=\"hidden\" name=\"pass\" value=\"p w\">"), String::npos);
    EXPECT_EQ(doc.find("<script>x"), String::npos) << "a value never becomes markup";
    EXPECT_NE(doc.find(".submit()"), String::npos);
    EXPECT_NE(doc.find("charset=\"utf-8\""), String::npos);
}

TEST(FormPostHeaders, LinesWithCrLfOrLf) {
    auto h = ParseHeaders("Content-Type: application/x-www-form-urlencoded\r\nX-One:  1 \nbroken line\r\n");
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0], (std::pair<String, String>{"Content-Type", "application/x-www-form-urlencoded"}));
    EXPECT_EQ(h[1], (std::pair<String, String>{"X-One", "1"}));
    EXPECT_TRUE(ParseHeaders("").empty());
}

} // namespace
