// The pay-table page: twelve rows of symbol pictures and pay-outs, opaque over the machine. The
// rows and their amounts are those of the pay values, so the page always shows what the rules pay.
#include "game/pay_table.h"

#include "engine/sprite_engine.h"
#include "engine/text_utils.h"
#include "game/data_files.h"
#include "game/pay_values.h"

TScoreScreen::TScoreScreen() {
    BankFile = DataDir + FontBankFile;
    ColumnsWanted = 40;
    Text = std::string(1000, '?');
    X = 0;
    Y = 0;
    Z = 99;
    CellW = 8;
    CellH = 8;
    ColourKey = false;
    Dead = false;
    Create();
}

void TScoreScreen::Move() {
    Text = std::string(1000, '?');
    for (const TPayRow& R : PayTableRows) PrintAt(Text, PayRowText(R), 5, R.Row);
}
