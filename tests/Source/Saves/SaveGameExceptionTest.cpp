/*
 * Pins what a SaveGameException carries: the name of its reason on a second line of the message,
 * and a cause that stays null unless an exception pointer is passed.
 */
#include "Source/Saves/SaveGameException.h"

#include <gtest/gtest.h>

using Source::Saves::SaveGameException;

TEST(SaveGameException, MessageEndsWithTheReasonAndTheCauseIsKept) {
    const SaveGameException empty("Save file empty", SaveGameException::Reason::FileEmpty);
    EXPECT_STREQ(empty.what(), "Save file empty\nReason: FileEmpty");
    EXPECT_EQ(empty.ExceptionReason(), SaveGameException::Reason::FileEmpty);
    EXPECT_EQ(empty.Cause(), nullptr);

    const SaveGameException wrapped("Streaming save data to disk failed with unexpected exception",
                                    SaveGameException::Reason::UnexpectedError,
                                    std::make_exception_ptr(std::runtime_error("inner")));
    EXPECT_STREQ(wrapped.what(),
                 "Streaming save data to disk failed with unexpected exception\nReason: UnexpectedError");
    // An exception pointer can be looked into only by rethrowing it.
    try {
        std::rethrow_exception(wrapped.Cause());
    } catch (const std::runtime_error& inner) {
        EXPECT_STREQ(inner.what(), "inner");
    }
    // The number is pinned too, so a reason inserted before this one fails here.
    EXPECT_EQ(static_cast<int>(SaveGameException::Reason::UnexpectedError), 5);
    EXPECT_EQ(Source::Saves::ToString(SaveGameException::Reason::AccessViolation), "AccessViolation");
}
