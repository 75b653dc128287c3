// A sprite picture that SDL cannot make is reported with the picture and SDL's reason.
#include <gtest/gtest.h>

#include "engine/picture_error.h"
#include "support/engine_fixture.h"

namespace {

class TWide : public TSprite {
public:
    explicit TWide(int32_t CellW_) {
        BankFile = "strip.abk";
        Text = "1";
        ColumnsWanted = 1;
        CellW = CellW_;
        CellH = 8;
        Create();
    }
};

}  // namespace

using PictureErrors = EngineFixture;

// SDL refuses a picture 16384 pixels wide or more, without trying to allocate it.
TEST_F(PictureErrors, APictureSdlCannotMakeNamesItselfAndSdlsReason) {
    try {
        TWide Sprite(16384);
        FAIL() << "the picture was made";
    } catch (const EPictureError& E) {
        EXPECT_STREQ(E.what(),
                     (std::string("Unable to make the 16384 x 8 picture of strip.abk: ") + SDL_GetError()).c_str());
        EXPECT_NE(std::string(SDL_GetError()), "");
    }
    EXPECT_EQ(SpriteEngine->NextId, 0);  // the failed sprite took no id
    TWide Fits(16383);
    EXPECT_EQ(Fits.Surface->w, 16383);
}
