// FException: thrown and caught by reference, with its message inside.
#include "services/fexception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

std::string caughtText(const char* message) {
    try {
        throw FException(message);
    } catch (FException& e) {
        return e.getText();
    }
    return "not caught";
}

TEST(ExceptionMessage, CaughtByReferenceWithItsText) {
    EXPECT_EQ(caughtText("Could not open the file."), "Could not open the file.");
    EXPECT_EQ(caughtText(nullptr), "");
}

TEST(ExceptionMessage, StandardHandlersLetItPass) {
    bool standard = false;
    bool own = false;
    try {
        try {
            throw FException("x");
        } catch (std::exception&) {
            standard = true;
        }
    } catch (FException&) {
        own = true;
    }
    EXPECT_FALSE(standard);
    EXPECT_TRUE(own);
}

TEST(ExceptionMessage, LongTextsAreCutToTheBuffer) {
    std::string fits(FException::kTextSize - 1, 'a');
    EXPECT_EQ(caughtText(fits.c_str()), fits);
    EXPECT_EQ(caughtText((fits + "bc").c_str()), fits);
}

TEST(ExceptionMessage, CutsNeverSplitACharacter) {
    // 254 bytes, then a two-byte character that would straddle the last byte.
    std::string text = std::string(FException::kTextSize - 2, 'a') + "\xC3\xA9" + "tail";
    EXPECT_EQ(caughtText(text.c_str()), std::string(FException::kTextSize - 2, 'a'));
}

}  // namespace
