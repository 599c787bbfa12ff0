/*
 * Checks which addresses Links::Open passes to the installed opener, and what it does when there
 * is none. The opener and the list of opened addresses are static, so each test resets them
 * through Fresh. Refusals are counted through the captured warnings.
 */
#include "Engine/Device/Links.h"

#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>

using Engine::Links;

namespace {

// Puts the recording-only service back after a test.
struct Fresh {
    Fresh() {
        Links::SetOpener(nullptr);
        Links::ClearOpened();
    }
    ~Fresh() {
        Links::SetOpener(nullptr);
        Links::ClearOpened();
    }
};

} // namespace

TEST(Links, OpensWebAndMailAddressesWholeAndRefusesEverythingElse) {
    Fresh fresh;
    std::vector<std::string> handed;
    Links::SetOpener([&](const std::string& address) {
        handed.push_back(address);
        return true;
    });
    struct Case {
        std::string address;
        bool opened;
    };
    // The scheme may be in capitals and is handed on unchanged. The refused ones include a scheme
    // without a host, blanks, shell characters, line breaks and a leading dash. The long address
    // is its 18 character start plus MaxLength letters, so it is over the limit by 18.
    const Case cases[] = {
        {"https://skyvora.example/terms", true},
        {"HTTP://skyvora.example/privacy?lang=de", true},
        {"mailto:support@skyvora.example?subject=Hello", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://skyvora.example/a b", false},
        {"https://x.example/;rm -rf ~", false},
        {"https://x.example/\n--flag", false},
        {"-https://x.example", false},
        {"https://x.example/" + std::string(Links::MaxLength, 'a'), false},
        {"", false},
    };
    Tests::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.substr(0, 60));
        EXPECT_EQ(Links::Open(c.address), c.opened);
    }
    EXPECT_EQ(handed,
              (std::vector<std::string>{"https://skyvora.example/terms", "HTTP://skyvora.example/privacy?lang=de",
                                        "mailto:support@skyvora.example?subject=Hello"}));
    // Refused addresses are not recorded as opened either.
    EXPECT_EQ(Links::Opened(), handed);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 9u) << "each refusal says why";

    Links::SetOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Links::Open("https://skyvora.example/")) << "the system's failure is no success";
}

TEST(Links, WithoutAnOpenerItRecordsAndMailLinksAreEncoded) {
    Fresh fresh;
    Tests::LogCapture log;
    // The encoding works on UTF-8 bytes: the ü is the two bytes C3 BC and becomes %C3%BC, and the
    // line break becomes %0A. The & must be encoded, or it would start another mail field.
    const std::string mail = Links::MailTo("support@skyvora.example", "Save error 3", "Line one\nZürich & more");
    EXPECT_EQ(mail,
              "mailto:support@skyvora.example?subject=Save%20error%203&body=Line%20one%0AZ%C3%BCrich%20%26%20more");
    EXPECT_TRUE(Links::Open(mail));
    EXPECT_EQ(Links::Opened(), std::vector{mail});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "recorded"));
    // Without subject and body there is no question mark at the end.
    EXPECT_EQ(Links::MailTo("a@b.example"), "mailto:a@b.example");
}
