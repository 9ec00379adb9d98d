#include "ui/UploadedFileNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "ui/ZQShowMessage.h"

namespace {

using UploadedFileNamesTest = WidgetTest;

// One name for each uploaded picture, in order: any other answer would post a picture under
// another's name or lose one, so it is a failed upload told as "上传失败".
TEST_F(UploadedFileNamesTest, OneNameForEachPictureOrTheUploadFailed) {
    struct Case {
        std::size_t pictures;
        std::optional<std::string> answer;
        std::optional<std::string> sent;
    };
    const Case cases[] = {
        {3, "a.jpg,b.jpg,c.jpg", "a.jpg,b.jpg,c.jpg"},
        {1, "run/1.jpg", "run/1.jpg"},
        {3, "a.jpg,b.jpg", std::nullopt},
        {1, "a.jpg,b.jpg", std::nullopt},
        {3, "a.jpg,,c.jpg", std::nullopt},
        {2, "a.jpg, ", std::nullopt},
        // Ideographic blanks are as blank as spaces: no file goes by such a name.
        {1, "\u3000", std::nullopt},
        {2, "a.jpg,\u3000\u3000", std::nullopt},
        {2, "\u3000,b.jpg", std::nullopt},
        {1, "", std::nullopt},
        {1, std::nullopt, std::nullopt},
        // No picture went up (a text alone): whatever the answer names goes as it is.
        {0, std::nullopt, ""},
        {0, "", ""},
        {0, "empty.jpg", "empty.jpg"},
    };
    for (const Case& c : cases) {
        // A fresh window, without the toasts of the case before.
        kit::Application::shared().reset();
        showPlainScreen();
        EXPECT_EQ(UploadedFileNames::toSend(c.pictures, c.answer), c.sent)
            << c.pictures << " pictures, answer " << c.answer.value_or("(none)");
        const auto toasts = ZQShowMessage::toastTexts();
        const bool told = std::find(toasts.begin(), toasts.end(), "上传失败") != toasts.end();
        EXPECT_EQ(told, !c.sent.has_value())
            << c.pictures << " pictures, answer " << c.answer.value_or("(none)");
    }
}

// Creation reads the logo's and the background's names apart: each as named, in order.
TEST_F(UploadedFileNamesTest, EachNameInTheOrderOfThePictures) {
    showPlainScreen();
    EXPECT_EQ(UploadedFileNames::eachOf(2, "l.jpg,b.jpg"), (std::vector<std::string>{"l.jpg", "b.jpg"}));
    EXPECT_EQ(UploadedFileNames::eachOf(1, "soc/l.jpg"), (std::vector<std::string>{"soc/l.jpg"}));
    EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    EXPECT_EQ(UploadedFileNames::eachOf(2, ",b.jpg"), std::nullopt);
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{"上传失败"});
}

}  // namespace
