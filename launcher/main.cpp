// The program's entry: the options dialog first; START hands over to the game.
#include "launcher/Unit1.h"

int main() {
    Application->Title = "Brimtaloon";
    Application->Initialize();
    Application->CreateForm(MainForm);
    Application->Run();
    return 0;
}
