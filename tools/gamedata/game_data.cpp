// Makes every file of the game's data, in order, from the sources in the assets folder.
#include "game_data.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bank_file.h"
#include "cabinet_bank.h"
#include "data_error.h"
#include "font_bank.h"
#include "fruit_bank.h"
#include "icons.h"
#include "logo_bank.h"
#include "palette.h"
#include "sounds.h"
#include "thunder_bank.h"

namespace gamedata {

void MakeGameData(const std::string& AssetsDir, const std::string& ProgramDir, const std::string& IconHeader) {
    namespace fs = std::filesystem;
    const fs::path Assets(AssetsDir);
    auto Source = [&](const char* Name) { return (Assets / Name).string(); };

    // Everything is made first and written last, so that a fault in any source leaves the
    // files of the last good build as they were.
    const Palette Colours = Palette::Load(Source("palette.txt"));
    const Image Font = MakeFontBank(Source("font.txt"), Colours);
    const Image Fruits = MakeFruitBank(Source("fruits.txt"), Colours);
    const Image Logo = MakeLogoBank(Source("logo.txt"), Colours);
    const Image Thunder = MakeThunderBank(Source("thunder.txt"), Colours);
    const Image Cabinet = MakeCabinetBank(Colours, Font, Fruits);
    const Image Icon = MakeIcon(Source("icon.txt"), Colours);
    const std::vector<Sound> Sounds = MakeSounds(Source("sounds.txt"));

    // Each bank with its row of the game's bank table, which it must match cell for cell.
    const struct {
        const TBankRow& Row;
        const Image& Picture;
        PixelFormat Format;
    } Made[] = {
        {Banks::Font, Font, PixelFormat::Indexed8},       {Banks::Fruits, Fruits, PixelFormat::Indexed8},
        {Banks::Thunder, Thunder, PixelFormat::Indexed8}, {Banks::Logo, Logo, PixelFormat::Rgb565},
        {Banks::Cabinet, Cabinet, PixelFormat::Rgb32},
    };
    for (const auto& Bank : Made)
        if (Bank.Picture.Width != Bank.Row.CellW * Bank.Row.Cells || Bank.Picture.Height != Bank.Row.CellH)
            Fail(std::string(Bank.Row.File) + ": made " + std::to_string(Bank.Picture.Width) + " x " +
                 std::to_string(Bank.Picture.Height) + ", but the game cuts it into " + std::to_string(Bank.Row.Cells) +
                 " cells of " + std::to_string(Bank.Row.CellW) + " x " + std::to_string(Bank.Row.CellH));

    const fs::path DataDir = fs::path(ProgramDir) / "gamedata";
    const fs::path HeaderDir = fs::path(IconHeader).parent_path();
    for (const fs::path& Dir : {DataDir, HeaderDir}) {
        std::error_code Error;
        if (!Dir.empty()) fs::create_directories(Dir, Error);
        if (Error) Fail(Dir.string() + ": cannot create the folder: " + Error.message());
    }
    auto InData = [&](const char* Name) { return (DataDir / Name).string(); };
    for (const auto& Bank : Made) WriteBank(InData(Bank.Row.File), Bank.Picture, Colours, Bank.Format);
    for (const Sound& Each : Sounds) WriteFile((DataDir / Each.FileName).string(), EncodeWav(Each.Samples));
    WriteFile((fs::path(ProgramDir) / "icon.bmp").string(), EncodeIconBmp(Icon, Colours));
    WriteFile(IconHeader, EncodeDialogIconHeader(Icon, Colours));
    // The build lists the data folder from the game's tables: every file of them must be made.
    for (const TBankRow& Row : Banks::All)
        if (!fs::exists(DataDir / Row.File))
            Fail(InData(Row.File) + ": a bank of the game that this maker does not make");
}

}  // namespace gamedata
