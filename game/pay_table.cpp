// The pay-table page: twelve rows of symbol pictures and pay-outs, opaque over the machine. The
// rows and their amounts are those of the pay values, so the page always shows what the rules pay.
#include "game/pay_table.h"

#include "engine/sprite_engine.h"
#include "engine/text_utils.h"
#include "game/data_files.h"
#include "game/draw_order.h"
#include "game/pay_values.h"

// Opaque, over the reels and the machine.
TScoreScreen::TScoreScreen() {
    SetUp(Banks::Font, TextScreenColumns, PayTableZ, false);
    Text = BlankTextScreen;
    X = 0;
    Y = 0;
    Create();
}

void TScoreScreen::Move() {
    Text = BlankTextScreen;
    for (const TPayRow& R : PayTableRows) PrintAt(Text, PayRowText(R), 5, R.Row);
}
