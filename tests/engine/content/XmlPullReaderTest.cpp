// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/XmlPullReader.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// The texts of every <t> element, as ReadString gives them.
std::vector<std::string> Texts(const std::string& xml) {
    XmlPullReader r(xml, "test.xml");
    std::vector<std::string> out;
    while (r.Read())
        if (r.IsElement() && r.Name() == "t") out.push_back(r.ReadString());
    EXPECT_FALSE(r.Failed()) << r.Error();
    return out;
}

TEST(XmlPullReader, ReadsTextAndCDataWholeAndUntrimmed) {
    EXPECT_EQ(Texts("<r><t> a &amp; b\n<![CDATA[<c>]]></t><t/><t></t></r>"),
              (std::vector<std::string>{" a & b\n<c>", "", ""}));
}

// A table is content from outside: nothing it names is fetched or read, and no entity of
// its own grows into more text.
TEST(XmlPullReader, NeitherLoadsNorExpandsEntities) {
    testsupport::TempDir dir;
    dir.Write("secret.txt", "SECRET");
    const std::string file = (dir.Path() / "secret.txt").string();
    const std::string xml = "<!DOCTYPE r [\n<!ENTITY file SYSTEM \"file://" + file +
                            "\">\n<!ENTITY net SYSTEM \"http://127.0.0.1:9/x\">\n<!ENTITY a \"aaaaaaaaaa\">\n"
                            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n<r><t>x&file;&net;&b;y</t></r>";
    const std::vector<std::string> texts = Texts(xml);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].find("SECRET"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[0].find("aaaaaaaaaa"), std::string::npos) << texts[0];
}

TEST(XmlPullReader, ABrokenTextIsOneLineNamingTheFileAndLine) {
    struct Case {
        const char* xml;
        const char* error;  // the start of the error line
    };
    const std::vector<Case> cases = {
        {"<r>\n<t>a</u>\n</r>", "test.xml:2: not well-formed XML: Opening and ending tag mismatch"},
        {"<r>\n<t>a</t>\n", "test.xml:"},  // never closed: libxml2 names a line of its choosing
        {"", "test.xml:1: not well-formed XML: the text is empty: there is no root element"},
        {" \n\t", "test.xml:1: not well-formed XML: the text is empty"},
        // Lines counted in the document, not in the entity's own text.
        {"<!DOCTYPE r [\n<!ENTITY a \"&b;\">\n<!ENTITY b \"&a;\">\n]>\n<r>\n<t>&a;</t>\n</r>",
         "test.xml:6: not well-formed XML: Detected an entity reference loop"},
        {"<r>\n\n<t a=1/></r>", "test.xml:3: not well-formed XML: "},
        {"<r></r><r/>", "test.xml:1: not well-formed XML: Extra content at the end of the document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases.data()));
        XmlPullReader r(c.xml, "test.xml");
        ::testing::internal::CaptureStderr();
        while (r.Read()) {
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(r.Failed());
        EXPECT_EQ(r.Error().rfind(c.error, 0), 0u) << r.Error();
        EXPECT_EQ(err, "splatform: " + r.Error() + "\n");
        EXPECT_FALSE(r.Read()) << "stays refused";
    }
}

}  // namespace
}  // namespace engine
