// The form toolkit: forms built from registered layouts, control state, the error display,
// opening web addresses; and, on an X server of its own, the real window and its events.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>

#include "platform/forms/forms.h"
#include "platform/forms/message_box.h"
#include "support/test_support.h"
#include "support/xvfb.h"

#include <FL/x.H>
#include <X11/Xutil.h>

extern char** environ;

namespace {

// ---------------------------------------------------------------------------------------------
// A test form and its layout.

TFormData TestLayout() {
    // Builds the layout that every test registers under "TTestForm": a 456 by 280 dialog with six
    // controls. The children's names must match the fields TTestForm binds, and their handler
    // names must match the handlers it offers, or construction throws.
    TFormData Data;
    Data.ClassName = "TTestForm";
    Data.Name = "TestForm";
    Data.Caption = "Forms Test Window";
    // ActiveControl names one radio button as the group name, a dot and "RadioButton" with an
    // index. The rejection cases below show that a missing index, a missing control or a label
    // fails.
    Data.Properties = {{"BorderStyle", "bsDialog"}, {"Position", "poDesktopCenter"},           {"ClientWidth", "456"},
                       {"ClientHeight", "280"},     {"ActiveControl", "Choices.RadioButton0"}, {"PixelsPerInch", "96"}};
    Data.Events = {{"OnActivate", "FormActivate"}};
    Data.Icon.Width = 16;
    Data.Icon.Height = 16;
    // Two RGB entries. Colour 0 is black and colour 1 is 255, 200, 0, which the display test reads
    // back as 0xFFC800.
    Data.Icon.Palette = {0, 0, 0, 255, 200, 0};
    // Each of the 16 by 16 pixels is a palette index that alternates 0 and 1 like a checkerboard,
    // so pixel 0 is colour 0 and pixel 1 is colour 1. The 256 values match Width times Height.
    for (int I = 0; I < 256; ++I) Data.Icon.Pixels.push_back(static_cast<uint8_t>((I / 16 + I % 16) % 2));
    // A table, one row a case, kept as written.
    // clang-format off
    Data.Children = {
        {"TSpeedButton", "btnGo", 8, 232, 176, 40, "GO", {}, {{"NumGlyphs", "0"}}, {{"OnClick", "GoClick"}}},
        {"TSpeedButton", "btnOther", 8, 192, 176, 40, "@-> A & B", {}, {}, {{"OnClick", "OtherClick"}}},
        {"TRadioGroup", "Choices", 0, 0, 194, 56, "Screen", {"Full screen", "Window"},
         {{"Columns", "2"}, {"ItemIndex", "0"}, {"ParentColor", "True"}}, {}},
        {"TRadioGroup", "Sound", 0, 64, 194, 56, "Sound", {"On", "Off"}, {{"Columns", "2"}, {"ItemIndex", "1"}}, {}},
        {"TLabel", "Label1", 200, 253, 71, 17, "Please visit us:", {}, {}, {}},
        {"TMemo", "Memo1", 200, 8, 248, 232, "", {},
         {{"ReadOnly", "True"}, {"ScrollBars", "ssVertical"}, {"TabOrder", "4"}}, {}},
    };
    // clang-format on
    return Data;
}

// Binds each child of the layout to the field of the same name, and each handler name to a member
// or a lambda. Every handler appends to Calls and Senders, so a test can read which handlers ran,
// in what order and with which sender.
class TTestForm : public TForm {
public:
    TSpeedButton* btnGo = nullptr;
    TSpeedButton* btnOther = nullptr;
    TRadioGroup* Choices = nullptr;
    TRadioGroup* Sound = nullptr;
    TLabel* Label1 = nullptr;
    TMemo* Memo1 = nullptr;

    std::vector<std::string> Calls;  // the handlers run, in order
    std::vector<TObject*> Senders;   // and the sender each was given
    std::function<void()> GoAction;  // what GO does besides being counted

    // LoadFromFormData finds the layout by the class name, so RegisterTestLayout must have run. A
    // bound field without a control, or a handler in the layout that is missing from this list,
    // makes construction throw.
    explicit TTestForm(TObject* Owner = nullptr) : TForm(Owner) {
        LoadFromFormData("TTestForm",
                         {{"btnGo", &btnGo},
                          {"btnOther", &btnOther},
                          {"Choices", &Choices},
                          {"Sound", &Sound},
                          {"Label1", &Label1},
                          {"Memo1", &Memo1}},
                         {{"FormActivate", this, &TTestForm::FormActivate},
                          {"GoClick", this, &TTestForm::GoClick},
                          {"OtherClick", [this](TObject* Sender) { Record("OtherClick", Sender); }}});
    }
    void FormActivate(TObject* Sender) { Record("FormActivate", Sender); }
    void GoClick(TObject* Sender) {
        Record("GoClick", Sender);
        // A test sets GoAction to make the click throw and see where the error goes. Record has
        // already run by then, so the failed click still counts.
        if (GoAction) GoAction();
    }
    // Counts how often the named handler ran, from Calls.
    int Count(const std::string& Handler) const {
        int N = 0;
        for (const std::string& Call : Calls) N += Call == Handler;
        return N;
    }

private:
    void Record(const std::string& Handler, TObject* Sender) {
        Calls.push_back(Handler);
        Senders.push_back(Sender);
    }
};

// A form whose layout was never registered.
class TUnregisteredForm : public TForm {
public:
    // No layout is registered under this name, so construction throws EFormDataError before any
    // field or handler is needed.
    TUnregisteredForm() { LoadFromFormData("TUnregisteredForm", {}, {}); }
};

// Adding under an existing name and type replaces the earlier data (see
// ARegistrationIsFoundByNameAndType). This lets tests register an altered copy and later restore
// the standard layout.
void RegisterTestLayout(TFormData Data = TestLayout()) {
    FormDataList().Add("TTestForm", FormDataType, std::move(Data));
}

// Catches the errors that escape handlers, in place of the message box, while it lives.
class TErrorCatcher {
public:
    // The lambda captures this, so it may run only while the catcher lives.
    TErrorCatcher() {
        Application->OnException = [this](TObject* Sender, const std::exception& E) {
            Messages.push_back(E.what());
            Senders.push_back(Sender);
        };
    }
    // Clears the hook so no later error reaches a destroyed catcher.
    ~TErrorCatcher() { Application->OnException = nullptr; }
    std::vector<std::string> Messages;
    std::vector<TObject*> Senders;
};

// ---------------------------------------------------------------------------------------------
// Building forms from layouts, without a display.

TEST(FormData, BuildsTheFormItsControlsFieldsAndHandlers) {
    // A freshly built form holds only the state read from the layout. It has no window and its
    // controls have no widgets until the first Show.
    RegisterTestLayout();
    TTestForm Form;

    EXPECT_EQ(Form.Name, "TestForm");
    EXPECT_EQ(Form.Caption, "Forms Test Window");
    EXPECT_EQ(Form.ClientWidth, 456);
    EXPECT_EQ(Form.ClientHeight, 280);
    EXPECT_EQ(Form.ActiveControl, "Choices.RadioButton0");
    EXPECT_EQ(Form.Icon.Get().Width, 16);
    EXPECT_EQ(Form.Icon.Get().Pixels.size(), 256u);
    EXPECT_FALSE(Form.Visible);
    EXPECT_EQ(Form.Window(), nullptr) << "no window before the first showing";

    // The controls in the order of the layout, each stored into the field of its name.
    const std::vector<std::pair<std::string, TControl*>> Expected = {
        {"btnGo", Form.btnGo}, {"btnOther", Form.btnOther}, {"Choices", Form.Choices},
        {"Sound", Form.Sound}, {"Label1", Form.Label1},     {"Memo1", Form.Memo1}};
    // Controls() keeps the order of the layout. Each entry is also stored in the field of its name
    // and found by FindControl.
    ASSERT_EQ(Form.Controls().size(), Expected.size());
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        SCOPED_TRACE(Expected[I].first);
        EXPECT_EQ(Form.Controls()[I].get(), Expected[I].second);
        EXPECT_EQ(Form.Controls()[I]->Name, Expected[I].first);
        EXPECT_EQ(Form.FindControl(Expected[I].first), Expected[I].second);
        EXPECT_EQ(Form.Controls()[I]->Widget(), nullptr);
    }
    EXPECT_EQ(Form.FindControl("Nobody"), nullptr);

    // Places, captions, items and further properties.
    EXPECT_EQ(Form.btnGo->Left, 8);
    EXPECT_EQ(Form.btnGo->Top, 232);
    EXPECT_EQ(Form.btnGo->Width, 176);
    EXPECT_EQ(Form.btnGo->Height, 40);
    EXPECT_EQ(Form.btnGo->Caption, "GO");
    EXPECT_EQ(Form.btnOther->Caption, "@-> A & B");
    EXPECT_EQ(Form.Sound->Top, 64);
    EXPECT_EQ(Form.Choices->Caption, "Screen");
    EXPECT_EQ(Form.Choices->Items.Get(), (std::vector<std::string>{"Full screen", "Window"}));
    EXPECT_EQ(Form.Choices->Columns, 2);
    EXPECT_EQ(Form.Choices->ItemIndex, 0);
    EXPECT_EQ(Form.Sound->ItemIndex, 1);
    EXPECT_EQ(Form.Label1->Caption, "Please visit us:");
    EXPECT_EQ(Form.Label1->Left, 200);
    EXPECT_EQ(Form.Memo1->TabOrder, 4);
    EXPECT_EQ(Form.Memo1->Text, "");

    // Events run the handlers named in the layout, with their control as the sender.
    Form.btnGo->Click();
    Form.btnOther->Click();
    Form.Activate();
    EXPECT_EQ(Form.Calls, (std::vector<std::string>{"GoClick", "OtherClick", "FormActivate"}));
    EXPECT_EQ(Form.Senders, (std::vector<TObject*>{Form.btnGo, Form.btnOther, &Form}));
}

// Each case alters one thing in a fresh copy of the standard layout, registers the copy and
// expects construction to throw an Exception whose text contains Message. Some cases use values
// the toolkit refuses even though they read well, such as bsSizeable, poDesigned, ssNone or an
// editable memo.
TEST(FormData, RejectsLayoutsThatDoNotFit) {
    struct TCase {
        const char* What;
        std::function<void(TFormData&)> Change;
        const char* Message;  // a part of the error's text
    };
    // Finds a child of the layout copy by name. A wrong name in a case throws logic_error, so the
    // case cannot pass by changing nothing.
    auto Child = [](TFormData& Data, const std::string& Name) -> TControlData& {
        for (TControlData& Control : Data.Children)
            if (Control.Name == Name) return Control;
        throw std::logic_error("no child " + Name);
    };
    // A table, one row a case, kept as written.
    // clang-format off
    const std::vector<TCase> Cases = {
        {"unknown class", [&](TFormData& D) { Child(D, "Label1").ClassName = "TCheckBox"; }, "Class \"TCheckBox\" not found"},
        {"unknown property", [&](TFormData& D) { Child(D, "btnGo").Properties.push_back({"Colour", "Red"}); }, "btnGo.Colour: Unknown property"},
        {"unknown form property", [](TFormData& D) { D.Properties.push_back({"WindowState", "wsMaximized"}); }, "TestForm.WindowState"},
        {"number that is not one", [&](TFormData& D) { Child(D, "Choices").Properties.push_back({"Columns", "two"}); }, "Choices.Columns: Invalid property value \"two\""},
        {"number with a trailing sign", [&](TFormData& D) { Child(D, "Memo1").Properties.push_back({"TabOrder", "4-"}); }, "Memo1.TabOrder"},
        {"no columns", [&](TFormData& D) { Child(D, "Choices").Properties.push_back({"Columns", "0"}); }, "Choices.Columns"},
        {"truth value that is not one", [&](TFormData& D) { Child(D, "Choices").Properties.push_back({"ParentColor", "yes"}); }, "Choices.ParentColor"},
        {"group in a colour of its own", [&](TFormData& D) { Child(D, "Choices").Properties.push_back({"ParentColor", "False"}); }, "Choices.ParentColor: Invalid property value \"False\""},
        {"picture count that is not a number", [&](TFormData& D) { Child(D, "btnGo").Properties.push_back({"NumGlyphs", "one"}); }, "btnGo.NumGlyphs: Invalid property value \"one\""},
        {"unknown choice", [](TFormData& D) { D.Properties.push_back({"BorderStyle", "bsToolWindow"}); }, "TestForm.BorderStyle"},
        {"sizeable border", [](TFormData& D) { D.Properties.push_back({"BorderStyle", "bsSizeable"}); }, "TestForm.BorderStyle: Invalid property value \"bsSizeable\""},
        {"designed position", [](TFormData& D) { D.Properties.push_back({"Position", "poDesigned"}); }, "TestForm.Position: Invalid property value \"poDesigned\""},
        {"memo without scroll bar", [&](TFormData& D) { Child(D, "Memo1").Properties.push_back({"ScrollBars", "ssNone"}); }, "Memo1.ScrollBars: Invalid property value \"ssNone\""},
        {"editable memo", [&](TFormData& D) { Child(D, "Memo1").Properties.push_back({"ReadOnly", "False"}); }, "Memo1.ReadOnly: Invalid property value \"False\""},
        {"item index past the items", [&](TFormData& D) { Child(D, "Sound").Properties.push_back({"ItemIndex", "2"}); }, "List index (2) out of bounds"},
        {"caption on a memo", [&](TFormData& D) { Child(D, "Memo1").Caption = "text"; }, "Memo1.Caption: Unknown property"},
        {"items on a button", [&](TFormData& D) { Child(D, "btnGo").Items = {"a"}; }, "btnGo.Items: Unknown property"},
        {"unknown event", [&](TFormData& D) { Child(D, "btnGo").Events.push_back({"OnDblClick", "GoClick"}); }, "btnGo.OnDblClick: Unknown property"},
        {"unknown form event", [](TFormData& D) { D.Events.push_back({"OnResize", "FormActivate"}); }, "TestForm.OnResize"},
        {"unknown handler", [&](TFormData& D) { Child(D, "btnGo").Events = {{"OnClick", "StartClick"}}; }, "btnGo.OnClick: handler \"StartClick\" not found"},
        {"field without control", [](TFormData& D) { D.Children.pop_back(); }, "Field \"Memo1\" has no control"},
        {"field of another class", [&](TFormData& D) { Child(D, "Label1").ClassName = "TSpeedButton"; }, "Field \"Label1\" does not fit a TSpeedButton"},
        {"two controls of one name", [&](TFormData& D) { Child(D, "btnOther").Name = "btnGo"; }, "\"btnGo\" already exists"},
        {"focus on a missing button", [](TFormData& D) { D.Properties.push_back({"ActiveControl", "Choices.RadioButton2"}); }, "Choices.RadioButton2"},
        {"focus on a missing control", [](TFormData& D) { D.Properties.push_back({"ActiveControl", "Nobody"}); }, "ActiveControl"},
        {"focus on a label", [](TFormData& D) { D.Properties.push_back({"ActiveControl", "Label1"}); }, "cannot take the focus"},
        {"layout of another class", [](TFormData& D) { D.ClassName = "TOtherForm"; }, "describes a TOtherForm"},
        {"icon with too few pixels", [](TFormData& D) { D.Icon.Pixels.resize(10); }, "Invalid icon"},
        {"icon colour past its palette", [](TFormData& D) { D.Icon.Pixels[5] = 2; }, "colour 2 is not in its palette"},
    };
    // clang-format on
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        TFormData Data = TestLayout();
        Case.Change(Data);
        RegisterTestLayout(Data);
        try {
            TTestForm Form;
            ADD_FAILURE() << "built without an error";
        } catch (const Exception& E) {
            // Only part of the text is checked, so the full message may also name the control and
            // the property.
            EXPECT_NE(std::string(E.what()).find(Case.Message), std::string::npos) << E.what();
        }
    }
    // An unregistered class name must give this exact message.
    try {
        TUnregisteredForm Form;
        ADD_FAILURE() << "built without a layout";
    } catch (const EFormDataError& E) {
        EXPECT_STREQ(E.what(), "Form data \"TUnregisteredForm\" not found");
    }
    // Later tests build TTestForm from the standard layout and rely on it being back.
    RegisterTestLayout();
}

// A registration is keyed by name and type together: a different type string or a different name
// finds nothing. Adding the same key twice keeps the later data, here the caption "second".
TEST(FormData, ARegistrationIsFoundByNameAndType) {
    TFormDataList List;
    TFormData First, Second;
    First.Caption = "first";
    Second.Caption = "second";
    List.Add("TSomeForm", FormDataType, First);
    EXPECT_EQ(List.Find("TSomeForm", "RCDATA"), nullptr);
    EXPECT_EQ(List.Find("TOtherForm", FormDataType), nullptr);
    ASSERT_NE(List.Find("TSomeForm", FormDataType), nullptr);
    List.Add("TSomeForm", FormDataType, Second);
    EXPECT_EQ(List.Find("TSomeForm", FormDataType)->Caption, "second");
}

// ---------------------------------------------------------------------------------------------
// Control state without a display.

TEST(ControlState, RadioGroupChoiceStaysWithinItsItems) {
    // ItemIndex takes -1 for no choice, or 0 to one less than the item count. Any other value
    // throws EListError and leaves the old value.
    RegisterTestLayout();
    TTestForm Form;
    TRadioGroup& Group = *Form.Choices;
    Group.ItemIndex = 1;
    EXPECT_EQ(Group.ItemIndex, 1);
    Group.ItemIndex = -1;
    EXPECT_EQ(Group.ItemIndex, -1);
    // With two items, 2 is one past the end, -2 lies below the -1 that means no choice, and 100 is
    // far off.
    for (int Bad : {2, -2, 100}) {
        SCOPED_TRACE(Bad);
        Group.ItemIndex = 0;
        EXPECT_THROW(Group.ItemIndex = Bad, EListError);
        EXPECT_EQ(Group.ItemIndex, 0) << "a refused choice changes nothing";
    }
    Group.ItemIndex = 1;
    // With only one item, the chosen index 1 no longer exists, so the choice drops to -1.
    Group.Items = {"Only"};
    EXPECT_EQ(Group.ItemIndex, -1) << "the chosen item is gone";
    Group.Items = {"Full screen", "Window"};
    Group.ItemIndex = 1;
    // The assignment copies the integer; Sound is not tied to Choices afterwards.
    Form.Sound->ItemIndex = Group.ItemIndex;  // one property copied into another: the value only
    EXPECT_EQ(Form.Sound->ItemIndex, 1);
}

// Enabled, Visible and Text are kept on the controls and the form before any widget exists.
TEST(ControlState, EnabledVisibleAndTextAreKeptWithoutAWindow) {
    RegisterTestLayout();
    TTestForm Form;
    for (TControl* Control : std::vector<TControl*>{Form.Choices, Form.btnGo, Form.Memo1, Form.Label1}) {
        SCOPED_TRACE(Control->Name);
        EXPECT_TRUE(Control->Enabled);
        Control->Enabled = false;
        EXPECT_FALSE(Control->Enabled);
        Control->Visible = false;
        EXPECT_FALSE(Control->Visible);
    }
    Form.Enabled = false;
    Form.Visible = false;
    EXPECT_FALSE(Form.Enabled);
    EXPECT_FALSE(Form.Visible);
    // Hiding a form never shown must not create its window.
    EXPECT_EQ(Form.Window(), nullptr) << "hiding a form never shown makes no window";

    // Mixed line breaks, & and @ must come back exactly as they were set.
    const std::string Text = "First line\nSecond line\r\nThird & last @ line";
    Form.Memo1->Text = Text;
    EXPECT_EQ(Form.Memo1->Text, Text);
    Form.Memo1->Text = "";
    EXPECT_EQ(Form.Memo1->Text, "");
}

// ---------------------------------------------------------------------------------------------
// Errors that escape handlers, and the application object, without a display.

TEST(ErrorDisplay, AnErrorEscapingAHandlerGoesToTheStandardDisplayAndTheFormGoesOn) {
    // An exception that escapes a handler goes to Application->OnException, with the handler's
    // control as the sender. The form keeps working, and later clicks and the activation run as
    // before.
    RegisterTestLayout();
    TTestForm Form;
    TErrorCatcher Errors;
    Form.GoAction = [] { throw EFCreateError("Unable to create file \"setting.dat\""); };
    Form.btnGo->Click();
    Form.btnGo->Click();
    EXPECT_EQ(Errors.Messages, (std::vector<std::string>{"Unable to create file \"setting.dat\"",
                                                         "Unable to create file \"setting.dat\""}));
    EXPECT_EQ(Errors.Senders, (std::vector<TObject*>{Form.btnGo, Form.btnGo}));
    Form.btnOther->Click();
    Form.Activate();
    EXPECT_EQ(Errors.Messages.size(), 2u) << "handlers that do not fail show nothing";
    EXPECT_EQ(Form.Calls, (std::vector<std::string>{"GoClick", "GoClick", "OtherClick", "FormActivate"}));

    // Replacing OnActivate drops the layout's handler for it. The throw then reaches OnException
    // with the form as the sender.
    Form.OnActivate = [](TObject*) { throw std::runtime_error("activation failed"); };
    Form.Activate();
    ASSERT_EQ(Errors.Messages.size(), 3u);
    EXPECT_EQ(Errors.Messages.back(), "activation failed");
    EXPECT_EQ(Errors.Senders.back(), &Form);
}

TEST(ErrorDisplay, WithoutADisplayTheMessageGoesToTheErrorOutput) {
    // With DISPLAY unset, ShowException writes the title, a colon, the message and a newline to
    // stderr instead of opening a box. DISPLAY is put back, if it was set, before the output is
    // compared.
    const char* Saved = std::getenv("DISPLAY");
    std::string SavedDisplay = Saved ? Saved : "";
    unsetenv("DISPLAY");
    TApplication App;
    App.Title = "Forms Test";
    testing::internal::CaptureStderr();
    App.ShowException(EInOutError(2, "File not found"));
    std::string Output = testing::internal::GetCapturedStderr();
    if (Saved) setenv("DISPLAY", SavedDisplay.c_str(), 1);
    EXPECT_EQ(Output, "Forms Test: File not found\n");
}

// CreateForm builds each form owned by App, and the first one becomes MainForm. Closing another
// form leaves the loop running. Closing MainForm terminates the loop and hides the form.
TEST(ApplicationObject, TheFirstFormCreatedIsTheMainFormAndClosingItEndsTheLoop) {
    RegisterTestLayout();
    TApplication App;
    App.Initialize();
    TTestForm* First = nullptr;
    TTestForm* Second = nullptr;
    App.CreateForm(First);
    App.CreateForm(Second);
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, First);
    EXPECT_EQ(App.MainForm, First);
    EXPECT_EQ(First->Owner, &App);
    Second->Close();
    EXPECT_FALSE(App.Terminated()) << "another form closing leaves the loop running";
    First->Close();
    EXPECT_TRUE(App.Terminated());
    EXPECT_FALSE(First->Visible);
}

// ---------------------------------------------------------------------------------------------
// Opening web addresses.

std::string ReadWhole(const std::string& Path) {
    // Reads the file as raw bytes. A file that cannot be opened yields an empty string, since
    // nothing is read.
    std::ifstream In(Path, std::ios::binary);
    std::stringstream Content;
    Content << In.rdbuf();
    return Content.str();
}

bool FileExists(const std::string& Path) {
    // True whenever stat succeeds, whatever kind of entry the path names.
    struct stat Info;
    return stat(Path.c_str(), &Info) == 0;
}

// The child processes of this process, running or ended and not yet reaped.
int ChildProcesses() {
    // Scans the numeric entries of /proc and counts those whose parent id is this process. The
    // fields are read after the last ')' because the command name in parentheses may hold spaces
    // or brackets. The state letter comes first and the parent id second. Ended children that are
    // not yet reaped still have entries, so they count.
    int Count = 0;
    DIR* Proc = opendir("/proc");
    if (!Proc) return 0;
    while (dirent* Entry = readdir(Proc)) {
        if (Entry->d_name[0] < '0' || Entry->d_name[0] > '9') continue;
        std::string Stat = ReadWhole(std::string("/proc/") + Entry->d_name + "/stat");
        std::size_t Close = Stat.rfind(')');
        if (Close == std::string::npos) continue;
        char State = 0;
        int Parent = 0;
        if (std::sscanf(Stat.c_str() + Close + 1, " %c %d", &State, &Parent) == 2 && Parent == getpid()) ++Count;
    }
    closedir(Proc);
    return Count;
}

// Polls Condition every 10 ms. Returns false once a check fails after the deadline has passed.
bool WaitFor(const std::function<bool()>& Condition, int Milliseconds) {
    auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
    while (!Condition()) {
        if (std::chrono::steady_clock::now() > Deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(OpenURL, TheAddressReachesTheOpenerAsOneUnchangedArgument) {
    TempDir Folder;
    const std::string Opener = Folder.Path() + "/opener";
    // The opener writes its argument count and its first argument. The first argument goes to a
    // .tmp file that is then renamed, so .got appears only when it is complete and the wait below
    // never reads half a file.
    WriteFile(Opener,
              "#!/bin/sh\n"
              "printf '%s' \"$#\" > \"$0.count\"\n"
              "printf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.got\"\n");
    chmod(Opener.c_str(), 0755);
    // The address carries ;, $( ), backticks and | around touch commands. If any shell parsed it,
    // one of the four trace files would appear, and the spaces would split it into more than one
    // argument.
    const std::string Url = "http://brimtaloon.example/index.php?pagina=home&numpag=1&lang=eng;touch " + Folder.Path() +
                            "/semicolon $(touch " + Folder.Path() + "/dollar) `touch " + Folder.Path() +
                            "/backtick` | touch " + Folder.Path() + "/pipe";

    auto Started = std::chrono::steady_clock::now();
    // OpenURL must return within a second, without waiting for the opener to finish.
    OpenURL(Url, Opener);
    EXPECT_LT(std::chrono::steady_clock::now() - Started, std::chrono::seconds(1)) << "returns at once";

    ASSERT_TRUE(WaitFor([&] { return FileExists(Opener + ".got"); }, 5000)) << "the opener never ran";
    EXPECT_EQ(ReadWhole(Opener + ".got"), Url);
    // A count of "1" shows the spaced address arrived as one argument.
    EXPECT_EQ(ReadWhole(Opener + ".count"), "1");
    for (const char* Trace : {"/semicolon", "/dollar", "/backtick", "/pipe"})
        EXPECT_FALSE(FileExists(Folder.Path() + Trace)) << "a shell read the address: " << Trace;
    // Once the opener has ended it must be reaped, leaving no child entry in /proc.
    EXPECT_TRUE(WaitFor([] { return ChildProcesses() == 0; }, 3000)) << "the ended opener was not reaped";
}

// Four openers are tried: an absolute path that does not exist, a bare name not found on the
// search path, a file without execute permission, and a script that writes to both outputs and
// exits 3. None may throw, print to this process's outputs or leave an unreaped child.
TEST(OpenURL, AMissingOrBrokenOpenerIsSilent) {
    TempDir Folder;
    const std::string NotExecutable = Folder.Path() + "/not-executable";
    WriteFile(NotExecutable, "#!/bin/sh\nexit 0\n");
    chmod(NotExecutable.c_str(), 0644);
    const std::string Failing = Folder.Path() + "/failing";
    WriteFile(Failing, "#!/bin/sh\necho 'no browser' >&2\necho 'no browser'\ntouch \"$0.ran\"\nexit 3\n");
    chmod(Failing.c_str(), 0755);
    for (const std::string& Opener : {std::string("/nonexistent/brimtaloon-opener"),
                                      std::string("brimtaloon-no-such-opener"), NotExecutable, Failing}) {
        SCOPED_TRACE(Opener);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_NO_THROW(OpenURL("http://brimtaloon.example/index.php", Opener));
        if (Opener == Failing) {
            // Waiting for .ran makes sure the failing script really ran before its output and its
            // reaping are checked.
            EXPECT_TRUE(WaitFor([&] { return FileExists(Failing + ".ran"); }, 5000));
        }
        EXPECT_TRUE(WaitFor([] { return ChildProcesses() == 0; }, 3000)) << "an opener was not reaped";
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// ---------------------------------------------------------------------------------------------
// On a real X server that the test program starts itself (run with BRIM_FORMS_XVFB=1).

// Runs a command and gives its output.
std::string Output(const std::string& Command) {
    // Runs Command through a shell with popen and returns everything it printed to stdout. If
    // popen fails, the result is an empty string.
    std::string Result;
    FILE* Pipe = popen(Command.c_str(), "r");
    if (!Pipe) return Result;
    char Buffer[256];
    while (std::fgets(Buffer, sizeof Buffer, Pipe)) Result += Buffer;
    pclose(Pipe);
    return Result;
}

// std::system returns 0 only when the command exited with status 0. The ASSERT inside this void
// helper ends the helper on failure, not the calling test.
void RunCommand(const std::string& Command) { ASSERT_EQ(std::system(Command.c_str()), 0) << Command; }

// Handles the desktop's events for a while, or until Condition holds.
bool Pump(const std::function<bool()>& Condition, int Milliseconds) {
    // Runs FLTK's event loop in 10 ms slices, so the windows handle their X events while the test
    // waits. A null Condition never holds, so the one-argument overload always waits the full
    // time.
    auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
    while (!(Condition && Condition())) {
        if (std::chrono::steady_clock::now() > Deadline) return false;
        Fl::wait(0.01);
    }
    return true;
}
void Pump(int Milliseconds) { Pump(nullptr, Milliseconds); }

// What Read gives once it gives Expected, or what it gave last when the time ran out, with
// the desktop's events handled meanwhile: what a form sets reaches the X server, and another
// program's view of it, a moment later.
template <class TRead, class T>
T Soon(TRead Read, const T& Expected, int Milliseconds = 5000) {
    // Value is assigned inside the condition, so after a timeout it holds the last read, not the
    // first.
    T Value = Read();
    Pump([&] { return (Value = Read()) == Expected; }, Milliseconds);
    return Value;
}

// Asks the window to close as a window manager does (WM_DELETE_WINDOW), from a connection of
// its own.
void SendCloseRequest(Window Target) {
    // Uses a separate X connection so the request arrives from outside FLTK's own connection. The
    // connection is closed afterwards.
    Display* Desktop = XOpenDisplay(nullptr);
    ASSERT_NE(Desktop, nullptr);
    SendCloseRequest(Desktop, Target);
    XCloseDisplay(Desktop);
}

// The X window id as decimal text, as xdotool takes it.
std::string Id(const Fl_Window* Window) { return std::to_string(fl_xid(Window)); }

// Clicks at a client point of a form's window.
void ClickAt(const TForm& Form, int X, int Y) {
    // For a top-level window, x() and y() are screen coordinates, so adding a client point gives
    // the screen point that xdotool moves to.
    RunCommand("xdotool mousemove " + std::to_string(Form.Window()->x() + X) + " " +
               std::to_string(Form.Window()->y() + Y) + " click 1");
}

// --sync makes xdotool wait until the window really has the focus.
void FocusWindow(const Fl_Window* Window) { RunCommand("xdotool windowfocus --sync " + Id(Window)); }

// The suite's own X server (FLTK keeps one display for the whole process).
class FormsOnDisplay : public testing::Test {
protected:
    // Starts one Xvfb of 1024 by 768 for the whole suite and keeps its pid in Server. If the start
    // fails, Started stays false and each test's SetUp fails at once.
    static void SetUpTestSuite() {
        ASSERT_FALSE(StartXvfb(1024, 768, Server).empty()) << "Xvfb did not start";
        Started = true;
    }
    // Stops the server and waits for it, so it is not left behind as a zombie.
    static void TearDownTestSuite() {
        if (Server > 0) {
            kill(Server, SIGTERM);
            waitpid(Server, nullptr, 0);
        }
    }
    void SetUp() override {
        ASSERT_TRUE(Started);
        // Every test on the display starts from the standard layout.
        RegisterTestLayout();
    }
    static inline pid_t Server = 0;
    static inline bool Started = false;
};

TEST_F(FormsOnDisplay, TheWindowIsMappedWithItsTitleFixedClientSizeAndFocus) {
    // After Show, the window appears under its caption with a client size of 456 by 280.
    // poDesktopCenter places it at (Fl::w() - 456) / 2 and (Fl::h() - 280) / 2, which is (284,
    // 244) on this 1024 by 768 server.
    TTestForm Form;
    Form.Show();
    ASSERT_NE(Form.Window(), nullptr);
    const Fl_Window* Window = Form.Window();
    const std::string Shown = Id(Window) + "\n";
    // The search prints one id per line, so the output must be exactly this window's id and a
    // newline. The anchored pattern also rules out longer titles.
    EXPECT_EQ(Soon([] { return Output("xdotool search --onlyvisible --name '^Forms Test Window$'"); }, Shown), Shown);
    EXPECT_TRUE(Pump(
        [&] {
            return Output("xdotool getwindowgeometry " + Id(Window)).find("Geometry: 456x280") != std::string::npos;
        },
        5000));
    EXPECT_EQ(Window->x(), (Fl::w() - 456) / 2) << "centred on the desktop";
    EXPECT_EQ(Window->y(), (Fl::h() - 280) / 2);

    // A fixed size: the smallest and the largest size are the client size.
    XSizeHints Hints{};
    long Supplied = 0;
    // Equal minimum and maximum sizes tell a window manager that honours the hints not to resize
    // the window.
    ASSERT_TRUE(XGetWMNormalHints(fl_display, fl_xid(Window), &Hints, &Supplied));
    EXPECT_TRUE((Hints.flags & PMinSize) && (Hints.flags & PMaxSize));
    EXPECT_EQ(Hints.min_width, 456);
    EXPECT_EQ(Hints.max_width, 456);
    EXPECT_EQ(Hints.min_height, 280);
    EXPECT_EQ(Hints.max_height, 280);

    // The icon, as the desktop reads it: width, height, then one ARGB value per pixel.
    Atom IconAtom = XInternAtom(fl_display, "_NET_WM_ICON", False);
    Atom Type = 0;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Icon = nullptr;
    // Up to 1000 items are asked for, more than the 2 + 256 the icon needs.
    ASSERT_EQ(XGetWindowProperty(fl_display, fl_xid(Window), IconAtom, 0, 1000, False, AnyPropertyType, &Type, &Format,
                                 &Count, &After, &Icon),
              Success);
    ASSERT_NE(Icon, nullptr);
    // Two size values plus 16 times 16 pixels make 258 items.
    ASSERT_EQ(Count, 2u + 16 * 16);
    // Xlib hands back format-32 property data as an array of long, so the items are read as long.
    const long* Values = reinterpret_cast<const long*>(Icon);
    EXPECT_EQ(Values[0], 16);
    EXPECT_EQ(Values[1], 16);
    // Only the low 24 bits are compared, leaving out the alpha byte.
    EXPECT_EQ(Values[2] & 0xFFFFFF, 0x000000) << "pixel 0 is colour 0, black";
    EXPECT_EQ(Values[3] & 0xFFFFFF, 0xFFC800) << "pixel 1 is colour 1";
    XFree(Icon);

    // The widgets stand where the layout puts them and show the controls' state.
    EXPECT_EQ(Form.Memo1->Widget()->x(), 200);
    EXPECT_EQ(Form.Memo1->Widget()->w(), 248);
    EXPECT_EQ(Form.btnGo->Widget()->y(), 232);
    EXPECT_STREQ(Form.btnGo->Widget()->label(), "GO");
    // The group makes one button per item. With Columns 2, the second button sits on the same row
    // as the first, more than 50 pixels further right.
    ASSERT_EQ(Form.Choices->Buttons().size(), 2u);
    EXPECT_STREQ(Form.Choices->Buttons()[1]->label(), "Window");
    EXPECT_EQ(Form.Choices->Buttons()[0]->value(), 1);
    EXPECT_EQ(Form.Sound->Buttons()[1]->value(), 1);
    EXPECT_GT(Form.Choices->Buttons()[1]->x(), Form.Choices->Buttons()[0]->x() + 50) << "two columns";
    EXPECT_EQ(Form.Choices->Buttons()[1]->y(), Form.Choices->Buttons()[0]->y());
    // The ActiveControl "Choices.RadioButton0" gives the keyboard focus to the first button of
    // Choices.
    EXPECT_EQ(Fl::focus(), Form.Choices->Buttons()[0]) << "the active control has the focus at opening";

    // Later changes of the state show at once.
    Form.Choices->ItemIndex = 1;
    EXPECT_EQ(Form.Choices->Buttons()[0]->value(), 0);
    EXPECT_EQ(Form.Choices->Buttons()[1]->value(), 1);
    Form.btnGo->Enabled = false;
    EXPECT_FALSE(Form.btnGo->Widget()->active());
    Form.Caption = "Forms Test Renamed";
    EXPECT_EQ(Soon([] { return Output("xdotool search --onlyvisible --name '^Forms Test Renamed$'"); }, Shown), Shown);

    // The read-only memo scrolls by the keyboard.
    std::string Lines;
    // A hundred lines are more than the 232-pixel memo shows. position_to_xy returns 0 for a
    // position out of view, so character 0 leaving the view means the memo has scrolled.
    for (int I = 1; I <= 100; ++I) Lines += "Line " + std::to_string(I) + "\n";
    Form.Memo1->Text = Lines;
    auto* Memo = static_cast<Fl_Text_Display*>(Form.Memo1->Widget());
    int X = 0, Y = 0;
    EXPECT_NE(Memo->position_to_xy(0, &X, &Y), 0) << "the first line is shown";
    // take_focus gives the memo the focus inside FLTK, and FocusWindow gives the window the X
    // focus, so xdotool's keys reach the memo.
    ASSERT_TRUE(Memo->take_focus());
    FocusWindow(Window);
    RunCommand("xdotool key Page_Down");
    EXPECT_TRUE(Pump([&] { return Memo->position_to_xy(0, &X, &Y) == 0; }, 5000)) << "a page further on";
    RunCommand("xdotool key Home");
    EXPECT_TRUE(Pump([&] { return Memo->position_to_xy(0, &X, &Y) != 0; }, 5000)) << "back at the top";
    EXPECT_EQ(Form.Memo1->Text, Lines) << "keys change no read-only text";

    // Hiding unmaps the window, so the search for visible windows finds nothing.
    Form.Visible = false;
    EXPECT_EQ(Soon([] { return Output("xdotool search --onlyvisible --name '^Forms Test Renamed$'"); }, std::string()),
              "");
}

TEST_F(FormsOnDisplay, ActivationAtTheFirstShowingAndOnEachReturnFromAnotherWindow) {
    // Show runs OnActivate once before it returns. The desktop then focusing the new window must
    // not add a second activation.
    TTestForm Form;
    Form.Show();
    EXPECT_EQ(Form.Count("FormActivate"), 1) << "the first showing activates";
    Pump(200);
    FocusWindow(Form.Window());
    Pump(200);
    EXPECT_EQ(Form.Count("FormActivate"), 1) << "the desktop focusing the new window is that same activation";

    // Moving the focus between the form's own widgets is no activation; the keyboard order
    // is each group once, on its chosen item, then the memo, never a speed button.
    ClickAt(Form, 150, 30);  // "Window" in the first group
    // The point (150, 30) lies in the right column of Choices, which is 194 wide and 56 high, on
    // the "Window" button.
    EXPECT_TRUE(Pump([&] { return Form.Choices->ItemIndex == 1; }, 5000)) << "a click on an item chooses it";
    std::vector<Fl_Widget*> Order;
    // Each Tab is sent, and the loop waits until the focus moves before recording it. Starting
    // from Choices' button 1, the order is Sound's button 1, the memo, Choices' button 1 and then
    // Sound's button 1 again.
    for (int I = 0; I < 4; ++I) {
        Fl_Widget* Before = Fl::focus();
        RunCommand("xdotool key Tab");
        Pump([&] { return Fl::focus() != Before; }, 5000);
        Order.push_back(Fl::focus());
    }
    EXPECT_EQ(Order, (std::vector<Fl_Widget*>{Form.Sound->Buttons()[1], Form.Memo1->Widget(),
                                              Form.Choices->Buttons()[1], Form.Sound->Buttons()[1]}));
    // None of these focus moves inside the form counts as an activation.
    EXPECT_EQ(Form.Count("FormActivate"), 1);

    // Another window takes the focus, then the form gets it back: activated again, once.
    Fl_Window Other(600, 50, 200, 100, "Other Window");
    Other.end();
    Other.show();
    ASSERT_TRUE(Pump(
        [&] {
            XWindowAttributes A;
            return XGetWindowAttributes(fl_display, fl_xid(&Other), &A) && A.map_state == IsViewable;
        },
        5000));
    FocusWindow(&Other);
    // Active() turns false once the other window has the focus. Only the return of the focus
    // raises the count to 2, with the form as the sender, and 200 ms later it is still 2.
    EXPECT_TRUE(Pump([&] { return !Form.Active(); }, 5000));
    EXPECT_EQ(Form.Count("FormActivate"), 1);
    FocusWindow(Form.Window());
    EXPECT_TRUE(Pump([&] { return Form.Count("FormActivate") == 2; }, 5000));
    EXPECT_TRUE(Form.Active());
    EXPECT_EQ(Form.Senders.back(), &Form);
    Pump(200);
    EXPECT_EQ(Form.Count("FormActivate"), 2);

    // And again after the other window had it a second time.
    FocusWindow(&Other);
    ASSERT_TRUE(Pump([&] { return !Form.Active(); }, 5000));
    FocusWindow(Form.Window());
    EXPECT_TRUE(Pump([&] { return Form.Count("FormActivate") == 3; }, 5000));

    // The focus and a click arriving together: the activation (which here resets the choice)
    // runs first, and the click still counts.
    FocusWindow(&Other);
    ASSERT_TRUE(Pump([&] { return !Form.Active(); }, 5000));
    // The new handler resets the choice to 0 and counts its runs. The click on "Window" then sets
    // the choice to 1. Ending at 1 with a single reset shows that the activation ran first and the
    // click was not lost.
    int Resets = 0;
    Form.OnActivate = [&](TObject*) {
        Form.Choices->ItemIndex = 0;
        ++Resets;
    };
    // Focus, pointer move and click go in one xdotool call, so their events arrive together.
    RunCommand("xdotool windowfocus --sync " + Id(Form.Window()) + " mousemove " +
               std::to_string(Form.Window()->x() + 150) + " " + std::to_string(Form.Window()->y() + 30) + " click 1");
    EXPECT_TRUE(Pump([&] { return Resets > 0 && Form.Choices->ItemIndex == 1; }, 5000));
    Pump(200);
    EXPECT_EQ(Resets, 1);
    EXPECT_EQ(Form.Choices->ItemIndex, 1);
    Other.hide();
}

TEST_F(FormsOnDisplay, ASpeedButtonClickRunsOnClickAndLeavesTheFocus) {
    TTestForm Form;
    Form.Show();
    Pump(200);
    FocusWindow(Form.Window());
    Fl_Widget* Focused = Form.Choices->Buttons()[0];
    // Focusing the window restores the focus to Choices' first button, the active control.
    ASSERT_EQ(Soon([] { return Fl::focus(); }, Focused), Focused);

    // (96, 252) is the middle of GO: left 8 plus half of 176, and top 232 plus half of 40.
    ClickAt(Form, 8 + 88, 232 + 20);  // the middle of GO
    EXPECT_TRUE(Pump([&] { return Form.Count("GoClick") == 1; }, 2000));
    EXPECT_EQ(Form.Senders.back(), Form.btnGo);
    Pump(100);
    // The focus stays on the group's button after the click.
    EXPECT_EQ(Fl::focus(), Focused) << "a speed button takes no focus";

    // A failing handler goes to the error display and the form goes on.
    TErrorCatcher Errors;
    Form.GoAction = [] { throw std::runtime_error("no game today"); };
    ClickAt(Form, 8 + 88, 232 + 20);
    // The throw from GoAction reaches the catcher's list instead of a message box, and OTHER still
    // works afterwards.
    EXPECT_TRUE(Pump([&] { return Errors.Messages.size() == 1; }, 2000));
    EXPECT_EQ(Errors.Messages, (std::vector<std::string>{"no game today"}));
    Form.GoAction = nullptr;
    // 192 + 20 is the middle of btnOther, the button above GO.
    ClickAt(Form, 8 + 88, 192 + 20);  // OTHER
    EXPECT_TRUE(Pump([&] { return Form.Count("OtherClick") == 1; }, 2000));

    // A disabled button, or any control of a disabled form, takes no clicks or keys.
    Form.btnGo->Enabled = false;
    ClickAt(Form, 8 + 88, 232 + 20);
    Pump(300);
    // GoClick stays at 2: one plain click and one failing click, which was recorded before it
    // threw.
    EXPECT_EQ(Form.Count("GoClick"), 2);
    Form.btnGo->Enabled = true;
    // With the whole form disabled, neither the clicks nor Right followed by space reach any
    // control, so GoClick stays at 2 and ItemIndex at 0. Enabling the form again lets the third
    // click through.
    Form.Enabled = false;
    ClickAt(Form, 8 + 88, 232 + 20);
    ClickAt(Form, 150, 30);  // "Window" in the first group
    RunCommand("xdotool key Right space");
    Pump(300);
    EXPECT_EQ(Form.Count("GoClick"), 2);
    EXPECT_EQ(Form.Choices->ItemIndex, 0);
    Form.Enabled = true;
    ClickAt(Form, 8 + 88, 232 + 20);
    EXPECT_TRUE(Pump([&] { return Form.Count("GoClick") == 3; }, 2000));
}

// The values of a 32-bit property of a window.
std::vector<long> LongsOf(const Fl_Window* Window, const char* Name) {
    // Reads up to 16 items of the named property. Only format-32 data is kept, as the longs Xlib
    // returns. Another format, a missing property or a failed read gives an empty vector, and any
    // data read is freed.
    std::vector<long> Values;
    Atom Type = 0;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    if (XGetWindowProperty(fl_display, fl_xid(Window), XInternAtom(fl_display, Name, False), 0, 16, False,
                           AnyPropertyType, &Type, &Format, &Count, &After, &Data) == Success &&
        Data) {
        if (Format == 32) Values.assign(reinterpret_cast<long*>(Data), reinterpret_cast<long*>(Data) + Count);
        XFree(Data);
    }
    return Values;
}

TEST_F(FormsOnDisplay, TheFrameOffersMovingAndClosingOnlyAlsoAfterTheSizeChanges) {
    TTestForm Form;
    Form.Show();
    // The window type holds a single atom, the dialog type.
    const std::vector<long> Dialog = {static_cast<long>(XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE_DIALOG", False))};
    // Functions and decorations given; move and close; border, title and window menu.
    const std::vector<long> MoveAndClose = {1 | 2, 4 | 32, 2 | 8 | 16, 0, 0};
    auto Motif = [&] { return LongsOf(Form.Window(), "_MOTIF_WM_HINTS"); };
    auto Type = [&] { return LongsOf(Form.Window(), "_NET_WM_WINDOW_TYPE"); };
    // Soon waits because these properties reach the X server after Show returns.
    EXPECT_EQ(Soon(Motif, MoveAndClose), MoveAndClose);
    EXPECT_EQ(Soon(Type, Dialog), Dialog);

    // FLTK writes its own hints again with the new size; the dialog's stay.
    Form.ClientWidth = 400;
    auto WidthRange = [&] {
        XSizeHints Hints{};
        long Supplied = 0;
        if (!XGetWMNormalHints(fl_display, fl_xid(Form.Window()), &Hints, &Supplied)) return std::vector<int>();
        return std::vector<int>{Hints.min_width, Hints.max_width};
    };
    EXPECT_EQ(Soon(WidthRange, std::vector<int>{400, 400}), (std::vector<int>{400, 400}));
    EXPECT_EQ(Motif(), MoveAndClose);
    EXPECT_EQ(Type(), Dialog);
}

TEST_F(FormsOnDisplay, TabIntoAGroupWithoutAChoiceLandsOnItsFirstItemWhereSpaceChoosesIt) {
    TTestForm Form;
    Form.Show();
    Pump(200);
    FocusWindow(Form.Window());
    // With the choice cleared, one Tab from Choices' button 0 lands on Sound's first button,
    // because the group has no chosen button to land on.
    Form.Sound->ItemIndex = -1;
    Fl_Widget* First = Form.Sound->Buttons()[0];
    RunCommand("xdotool key Tab");
    EXPECT_EQ(Soon([] { return Fl::focus(); }, First), First);
    EXPECT_EQ(Form.Sound->ItemIndex, -1) << "the focus alone chooses nothing";
    // Space on the focused button chooses item 0, which turns button 0 on and button 1 off.
    RunCommand("xdotool key space");
    EXPECT_TRUE(Pump([&] { return Form.Sound->ItemIndex == 0; }, 2000));
    EXPECT_EQ(Form.Sound->Buttons()[0]->value(), 1);
    EXPECT_EQ(Form.Sound->Buttons()[1]->value(), 0);
}

// Wheel down is sent as button 5 at several points, once with a Choices button focused and once
// with the memo focused. Only points over the memo's text or its scroll bar may scroll it,
// whichever widget has the focus.
TEST_F(FormsOnDisplay, TheWheelScrollsTheMemoOnlyWithThePointerOverIt) {
    TTestForm Form;
    Form.Show();
    std::string Lines;
    for (int I = 1; I <= 100; ++I) Lines += "Line " + std::to_string(I) + "\n";
    Form.Memo1->Text = Lines;
    auto* Memo = static_cast<Fl_Text_Display*>(Form.Memo1->Widget());
    FocusWindow(Form.Window());
    int X = 0, Y = 0;
    auto AtTheTop = [&] { return Memo->position_to_xy(0, &X, &Y) != 0; };

    struct TPlace {
        const char* What;
        int X, Y;
        bool Scrolls;
    };
    // (100, 30) lies in Choices, (96, 252) in GO and (230, 262) in Label1. (300, 100) lies in the
    // memo's text, and (440, 120) lies near its right edge at 200 + 248 = 448, where the vertical
    // bar sits.
    const std::vector<TPlace> Places = {
        {"over a group", 100, 30, false},
        {"over a speed button", 96, 252, false},
        {"over the label", 230, 262, false},
        {"over the memo's text", 300, 100, true},
        {"over the memo's scroll bar", 440, 120, true},
    };
    for (Fl_Widget* Focused : {static_cast<Fl_Widget*>(Form.Choices->Buttons()[0]), static_cast<Fl_Widget*>(Memo)})
        for (const TPlace& Place : Places) {
            SCOPED_TRACE(std::string(Place.What) + (Focused == Memo ? ", the memo focused" : ", a choice focused"));
            Focused->take_focus();
            Memo->scroll(1, 0);
            ASSERT_TRUE(Pump(AtTheTop, 2000));
            RunCommand("xdotool mousemove " + std::to_string(Form.Window()->x() + Place.X) + " " +
                       std::to_string(Form.Window()->y() + Place.Y) + " click 5");  // the wheel, down
            if (Place.Scrolls) {
                EXPECT_TRUE(Pump([&] { return !AtTheTop(); }, 5000));
            } else {
                // For places that must not scroll, the test waits 300 ms so that any wrong scroll
                // has time to show.
                Pump(300);
                EXPECT_TRUE(AtTheTop());
            }
        }
}

TEST_F(FormsOnDisplay, EachStepDownTheMemoShowsTheNextLineUpToItsEnd) {
    TTestForm Form;
    Form.Show();
    // Lines that wrap, the last without a line break after it.
    std::string Lines;
    // Each line is longer than the memo is wide, so it wraps onto more than one display row. The
    // last line has no line break.
    for (int I = 1; I <= 40; ++I)
        Lines += "Line " + std::to_string(I) + " runs on past the edge of the box and wraps" + (I < 40 ? "\n" : "");
    Form.Memo1->Text = Lines;
    auto* Memo = static_cast<Fl_Text_Display*>(Form.Memo1->Widget());
    ASSERT_TRUE(Memo->take_focus());
    FocusWindow(Form.Window());
    int X = 0, Y = 0;
    // The first character the memo shows, found by scanning from 0 until position_to_xy reports a
    // position in view. If none is in view, it returns the length of Lines.
    auto TopCharacter = [&] {
        int Position = 0;
        while (Position < static_cast<int>(Lines.size()) && !Memo->position_to_xy(Position, &X, &Y)) ++Position;
        return Position;
    };
    Fl_Slider* Bar = nullptr;  // the vertical scroll bar
    // The vertical scroll bar is taken to be the visible child that is taller than it is wide.
    for (int I = 0; I < Memo->children(); ++I)
        if (Memo->child(I)->visible() && Memo->child(I)->h() > Memo->child(I)->w())
            Bar = static_cast<Fl_Slider*>(Memo->child(I));
    ASSERT_NE(Bar, nullptr);
    int Steps = 0, BeforeTheEnd = 0;
    // Each pass presses Down and waits until the top character moves forward, until the bar
    // reaches its maximum; the 200-step cap stops a bar that never gets there. BeforeTheEnd keeps
    // the top from before the last step.
    while (Bar->value() < Bar->maximum() && Steps < 200) {
        SCOPED_TRACE("step " + std::to_string(++Steps));
        BeforeTheEnd = TopCharacter();
        RunCommand("xdotool key Down");
        ASSERT_TRUE(Pump([&] { return TopCharacter() > BeforeTheEnd; }, 5000)) << "Down showed nothing new";
    }
    // Forty lines need more than 40 steps only because they wrap.
    EXPECT_GT(Steps, 40) << "the lines wrap";
    EXPECT_NE(Memo->position_to_xy(static_cast<int>(Lines.size()) - 1, &X, &Y), 0) << "the last line is shown";
    // A step past the end shows nothing new: the Up taken after it comes to the line before the
    // end, where it would come back to the end had the Down gone on.
    const int AtTheEnd = TopCharacter();
    // Both keys go in one call. The test then waits until the top has moved back above AtTheEnd,
    // and it must land exactly on BeforeTheEnd.
    RunCommand("xdotool key Down Up");
    ASSERT_TRUE(Pump([&] { return TopCharacter() < AtTheEnd; }, 5000))
        << "Down went past the end, or Up did not scroll";
    EXPECT_EQ(TopCharacter(), BeforeTheEnd) << "a step past the end";
}

// While the message box is open (its own loop runs): read it, then press OK.
struct TBoxReading {
    std::string Title, Text;
    // Counts the polls made while the box is not yet open.
    int Tries = 0;
};
// Runs as an FLTK timeout inside the box's own loop, retrying every 50 ms for up to 100 tries
// until OpenMessageBox returns the box. It keeps the title, and takes as the text the last child
// label longer than 5 characters. Return is pressed through xdotool as a user would; if that
// command fails, the box is hidden directly so that ShowException still returns.
void ReadAndCloseBox(void* Data) {
    auto* Reading = static_cast<TBoxReading*>(Data);
    Fl_Window* Box = OpenMessageBox();
    if (!Box) {
        if (++Reading->Tries < 100) Fl::repeat_timeout(0.05, ReadAndCloseBox, Data);
        return;
    }
    Reading->Title = Box->label();
    for (int I = 0; I < Box->children(); ++I) {
        const char* Label = Box->child(I)->label();
        if (Label && std::string(Label).size() > 5) Reading->Text = Label;
    }
    if (std::system(("xdotool windowfocus --sync " + Id(Box) + " key Return").c_str()) != 0) Box->hide();
}

// ShowException blocks in the box's loop. The timeout added before the call reads and closes the
// box, so the call must return within 5 s with App.Title as the title and the error's text
// unchanged, & and @ included. The form stays visible.
TEST_F(FormsOnDisplay, TheStandardErrorDisplayIsAMessageBoxWithTheErrorsText) {
    TTestForm Form;
    Form.Show();
    Pump(200);
    TApplication App;
    App.Title = "Forms Test";
    TBoxReading Reading;
    Fl::add_timeout(0.3, ReadAndCloseBox, &Reading);
    auto Started = std::chrono::steady_clock::now();
    App.ShowException(EFCreateError("Unable to create file \"/tmp/a&b/@setting.dat\""));
    // Removing the timeout keeps a pending retry from firing in later tests.
    Fl::remove_timeout(ReadAndCloseBox, &Reading);
    EXPECT_LT(std::chrono::steady_clock::now() - Started, std::chrono::seconds(5));
    EXPECT_EQ(Reading.Title, "Forms Test");
    EXPECT_EQ(Reading.Text, "Unable to create file \"/tmp/a&b/@setting.dat\"");
    EXPECT_EQ(OpenMessageBox(), nullptr) << "the box is gone once closed";
    EXPECT_TRUE(Form.Visible);
}

// Shared with the timeout callbacks through a void pointer. It holds the form and application to
// act on, and two results the test reads after Run returns.
struct TLoopState {
    TTestForm* Form = nullptr;
    TApplication* App = nullptr;
    bool EscapeKeptIt = false;
    bool TimedOut = false;
};
// Escape first (no effect on a form), then the window manager's close request.
void PressEscapeThenRequestClose(void* Data) {
    // Runs as a timeout inside App.Run. Escape must leave the form shown and its window mapped;
    // then the close request is sent from another connection for the loop to handle.
    auto* State = static_cast<TLoopState*>(Data);
    FocusWindow(State->Form->Window());
    RunCommand("xdotool key Escape");
    Pump(200);
    State->EscapeKeptIt = State->Form->Visible && State->Form->Window()->shown();
    SendCloseRequest(fl_xid(State->Form->Window()));
}
void GiveUpWaiting(void* Data) {
    // If the close request has not ended Run after 10 s, this marks TimedOut and ends the loop, so
    // the test fails instead of hanging.
    auto* State = static_cast<TLoopState*>(Data);
    State->TimedOut = true;
    State->App->Terminate();
}

// Ends the loop from a timer, with no window event after it.
void TerminateFromATimer(void* Data) { static_cast<TApplication*>(Data)->Terminate(); }
// Does nothing; its only effect is to wake the event loop at 5 s. A loop that missed Terminate
// would return only then and fail the 3 s check.
void WakeLate(void*) {}

TEST_F(FormsOnDisplay, TerminateEndsTheMessageLoopWithoutAnEventComing) {
    TApplication App;
    TTestForm* Form = nullptr;
    // CreateForm makes the form the main form.
    App.CreateForm(Form);
    Fl::add_timeout(0.3, TerminateFromATimer, &App);
    Fl::add_timeout(5.0, WakeLate);  // a loop that missed the end wakes here, late
    auto Started = std::chrono::steady_clock::now();
    App.Run();
    // Removing the pending WakeLate keeps it from firing in later tests.
    Fl::remove_timeout(WakeLate);
    EXPECT_LT(std::chrono::steady_clock::now() - Started, std::chrono::seconds(3));
    // Terminate ends Run but does not close or hide the form.
    EXPECT_TRUE(Form->Visible) << "the loop ends, the form stays as it is";
}

TEST_F(FormsOnDisplay, TheWindowManagersCloseRequestEndsTheMessageLoop) {
    TApplication App;
    TTestForm* Form = nullptr;
    App.CreateForm(Form);
    TLoopState State;
    State.Form = Form;
    State.App = &App;
    // Escape at 0.4 s, then the close request; the 10 s timeout catches a close request that has
    // no effect.
    Fl::add_timeout(0.4, PressEscapeThenRequestClose, &State);
    Fl::add_timeout(10.0, GiveUpWaiting, &State);
    App.Run();
    Fl::remove_timeout(PressEscapeThenRequestClose, &State);
    Fl::remove_timeout(GiveUpWaiting, &State);
    EXPECT_FALSE(State.TimedOut) << "the close request did not end the loop";
    EXPECT_TRUE(State.EscapeKeptIt) << "Escape closed the form";
    // Only the first showing activated the form, and the close request both hid it and unmapped
    // its window.
    EXPECT_EQ(Form->Count("FormActivate"), 1);
    EXPECT_FALSE(Form->Visible);
    EXPECT_FALSE(Form->Window()->shown());
}

}  // namespace
