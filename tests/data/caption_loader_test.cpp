/*
 * Loads the caption and image tables of the basic fixture and checks which table the language
 * selects. The loaders hold a callback instead of a language: a test changes lang_, and the next
 * LoadAllData asks the callback again and swaps the table. Construction already loads once, so
 * lookups work straight away.
 */
#include "data/caption_loader.h"

#include <gtest/gtest.h>

#include "data/image_loader.h"
#include "data/table_load_error.h"
#include "data_test_support.h"

namespace {

using game::CaptionLoader;
using game::ImageLoader;
using game::LangType;

class Captions : public testing::Test {
  protected:
    data_test::ScopedRoot root_{data_test::Fixture("basic")};
    LangType lang_ = LangType::En;
    // Captures the fixture itself, so a later assignment to lang_ is seen by the next load. A
    // loader holding this callback must not outlive the fixture.
    CaptionLoader::LanguageSource source_ = [this] { return lang_; };
};

TEST_F(Captions, ReloadSwitchesLanguageInPlace) {
    CaptionLoader captions(source_);
    EXPECT_EQ(captions.tableName(), "caption-en");
    EXPECT_EQ(captions.GetCaption("ok"), "OK");
    lang_ = LangType::Kr;
    EXPECT_EQ(captions.GetCaption("ok"), "OK");  // nothing changes until the reload
    captions.LoadAllData();
    EXPECT_EQ(captions.tableName(), "caption-kr");
    EXPECT_EQ(captions.GetCaption("ok"), "확인");
    EXPECT_EQ(captions.GetCaption("hello"), "안녕 {0}");
}

TEST_F(Captions, EveryOtherLanguageReadsEnglish) {
    for (LangType lang : {LangType::En, LangType::Jp, LangType::Cn, LangType::Tw}) {
        lang_ = lang;
        CaptionLoader captions(source_);
        EXPECT_EQ(captions.GetCaption("ok"), "OK");
    }
}

TEST_F(Captions, UnknownIdIsEmptyAndNullStaysNull) {
    CaptionLoader captions(source_);
    // An unknown id gives empty text, while an id stored as null gives nullopt and still counts as
    // present; HasCaption tells the two apart.
    EXPECT_EQ(captions.GetCaption("no_such_caption"), "");
    EXPECT_FALSE(captions.HasCaption("no_such_caption"));
    EXPECT_EQ(captions.GetCaption("nothing"), std::nullopt);
    EXPECT_TRUE(captions.HasCaption("nothing"));
    ASSERT_EQ(captions.captions().size(), 4u);
    EXPECT_EQ(captions.captions()[1].first, "hello");  // file order
}

TEST_F(Captions, FailedReloadKeepsThePreviousTable) {
    CaptionLoader captions(source_);
    lang_ = LangType::Kr;
    // Replaces the fixture's root for the rest of this test. It is destroyed before root_, so the
    // two roots are restored in reverse order.
    data_test::ScopedRoot nowhere(data_test::Fixture("broken/missing"));
    EXPECT_THROW(captions.LoadAllData(), game::TableLoadError);
    // Still the English text although lang_ is now Kr: a load that throws leaves the old table
    // usable.
    EXPECT_EQ(captions.GetCaption("ok"), "OK");
}

TEST_F(Captions, ImagePathsFollowTheLanguage) {
    ImageLoader images(source_);
    EXPECT_EQ(images.GetPath("logo"), "Images/Logo_en");
    EXPECT_EQ(images.GetPath("gone"), "");
    EXPECT_EQ(images.GetPath("unknown"), "");
    lang_ = LangType::Kr;
    images.LoadAllData();
    EXPECT_EQ(images.tableName(), "image-kr");
    EXPECT_EQ(images.GetPath("logo"), "Images/Logo_kr");
}

}  // namespace
