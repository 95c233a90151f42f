// Form files: the notation, streaming into a form, binding by name and the errors.
#include "TestHost.h"

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"

#include "platform/win/timers.h"

namespace vcl::test {
namespace {

// Shared by the setters, Loaded overrides and handlers below; the fixture's SetUp clears it, so
// each test reads only its own entries.
std::vector<std::string> Trace;

// A check box with two captions whose setter depends on the caption set before it, as
// two-language controls have them.
class TTwoLanguageBox : public TCheckBox {
public:
    using TCheckBox::TCheckBox;
    // Registers the class name with TCheckBox as its base and adds the two caption properties, so
    // a form file can set them by name through these setters.
    static const TMetaClass& Meta() {
        static const TMetaClass meta =
            TMetaClass::Of<TTwoLanguageBox>("TTwoLanguageBox", TCheckBox::Meta())
                .Property("EnglishCaption", &TTwoLanguageBox::SetEnglishCaption)
                .Property("GermanCaption", &TTwoLanguageBox::SetGermanCaption);
        return meta;
    }
    const TMetaClass& ClassType() const override { return Meta(); }

    void SetEnglishCaption(const std::string& value) { FEnglish = value; }
    // Logs whether loading is still under way and the English caption already set: with
    // EnglishCaption before GermanCaption in the file, the entry shows both that properties are
    // applied in file order and that Loading() is true while they are.
    void SetGermanCaption(const std::string& value) {
        Trace.push_back(std::string("german set, loading=") + (Loading() ? "yes" : "no") +
                        ", english=" + FEnglish);
        SetCaption(value);
    }
    std::string FEnglish;

protected:
    // Calls the base first, then logs; the test expects this entry after the setter's and before
    // FormCreate, so Loaded runs for streamed children before the form's OnCreate.
    void Loaded() override {
        TCheckBox::Loaded();
        Trace.push_back("loaded " + Name());
    }
};

class TfrmTest : public TForm {
public:
    using TForm::TForm;
    // Field entries let the loader bind each streamed component to the member of that name;
    // Handler entries let event properties in a form file name these methods. A member given a
    // component of another class is an error, as the broken-file test checks.
    static const TMetaClass& Meta() {
        static const TMetaClass meta = TMetaClass("TfrmTest", &TForm::Meta())
                                           .Field("pnOuter", &TfrmTest::pnOuter)
                                           .Field("pnInner", &TfrmTest::pnInner)
                                           .Field("chkPeak", &TfrmTest::chkPeak)
                                           .Field("boxRate", &TfrmTest::boxRate)
                                           .Field("btnOk", &TfrmTest::btnOk)
                                           .Field("tmRate", &TfrmTest::tmRate)
                                           .Handler("FormCreate", &TfrmTest::FormCreate)
                                           .Handler("FormShow", &TfrmTest::FormShow)
                                           .Handler("chkPeakClick", &TfrmTest::chkPeakClick)
                                           .Handler("boxRateChange", &TfrmTest::boxRateChange)
                                           .Handler("tmRateTimer", &TfrmTest::tmRateTimer);
        return meta;
    }
    const TMetaClass& ClassType() const override { return Meta(); }

    TPanel* pnOuter = nullptr;
    TPanel* pnInner = nullptr;
    TTwoLanguageBox* chkPeak = nullptr;
    TComboBox* boxRate = nullptr;
    TButton* btnOk = nullptr;
    TTimer* tmRate = nullptr;
    // Set by a test before InitForm so that OnCreate can raise or abort; empty in the other tests,
    // where FormCreate only logs.
    std::function<void()> CreateAction;

    void FormCreate(TObject*) {
        Trace.push_back("FormCreate");
        if (CreateAction)
            CreateAction();
    }
    void FormShow(TObject*) { Trace.push_back("FormShow"); }
    // Logs the sender's name; the expected trace holds both "click chkPeak" and "click btnOk", so
    // this one handler serves both components' OnClick.
    void chkPeakClick(TObject* Sender) {
        Trace.push_back("click " + static_cast<TComponent*>(Sender)->Name());
    }
    void boxRateChange(TObject*) { Trace.push_back("change"); }
    void tmRateTimer(TObject*) { Trace.push_back("tick"); }
};

// A form and a scroll box with the nested scroll-bar properties their form files carry.
class TfrmScroll : public TForm {
public:
    using TForm::TForm;
    static const TMetaClass& Meta() {
        static const TMetaClass meta =
            TMetaClass("TfrmScroll", &TForm::Meta()).Field("ScrollBox", &TfrmScroll::ScrollBox);
        return meta;
    }
    const TMetaClass& ClassType() const override { return Meta(); }
    TScrollBox* ScrollBox = nullptr;
};

// Dotted names such as HorzScrollBar.Increment address a field of the bar object itself. The
// form's own bars are hidden here; the box's horizontal bar gets no Visible line and keeps its
// default.
constexpr const char* ScrollFormText = R"(object frmScroll: TfrmScroll
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
  object ScrollBox: TScrollBox
    HorzScrollBar.Increment = 140
    HorzScrollBar.Margin = 2
    HorzScrollBar.Range = 600
    HorzScrollBar.Tracking = True
    VertScrollBar.Increment = 20
    VertScrollBar.Visible = False
  end
end
)";

class FormFiles : public TVclTest {
protected:
    void SetUp() override {
        TVclTest::SetUp();
        Trace.clear();
    }
};

// chkPeak at Components(2) means the form owns pnOuter, pnInner and then chkPeak in file order,
// nine components in all.
TEST_F(FormFiles, StreamsNestedComponentsInFileOrderAndBindsByName) {
    auto* form = CreateForm<TfrmTest>(nullptr);
    // Members bound, parents nested, the form owns everything in creation order.
    ASSERT_NE(form->chkPeak, nullptr);
    EXPECT_EQ(form->chkPeak->Parent(), form->pnInner);
    EXPECT_EQ(form->pnInner->Parent(), form->pnOuter);
    EXPECT_EQ(form->ComponentCount(), 9);
    EXPECT_EQ(form->Components(2), form->chkPeak);
    EXPECT_EQ(form->tmRate->Interval(), 1000u);

    // Values: the client size gives the outer size, hex colours, tags, characters by code.
    EXPECT_EQ(form->Width(), 281);
    EXPECT_EQ(form->Height(), 112);
    EXPECT_EQ(form->pnOuter->Width(), 275); // aligned to the top of the client area
    EXPECT_EQ(form->pnOuter->Tag(), 2);
    EXPECT_EQ(form->pnInner->Color(), 0xE1E1E1);
    EXPECT_EQ(form->chkPeak->Tag(), -1);
    EXPECT_EQ(form->chkPeak->Caption(), "Spitze f\xC3\xBCr\r\nHalten");
    EXPECT_EQ(form->chkPeak->FEnglish, "Peak & Hold");
    EXPECT_TRUE(form->chkPeak->Checked());
    EXPECT_EQ(form->boxRate->Text(), "48000"); // the index came before the items
    EXPECT_TRUE(form->btnOk->Default());
    EXPECT_EQ(form->btnOk->ModalResult(), mrOk);

    // Setters ran while loading, in file order; no click while loading; Loaded before OnCreate.
    EXPECT_EQ(Trace, (std::vector<std::string>{"german set, loading=yes, english=Peak & Hold",
                                               "loaded chkPeak", "FormCreate"}));
    // Loading ends once the load completes, so setters called from here on see it false.
    EXPECT_FALSE(form->chkPeak->Loading());
    Trace.clear();

    // Bound handlers run with their sender.
    form->Show();
    // Changing Checked after loading fires OnClick through chkPeakClick, whereas the Checked value
    // set while loading logged nothing.
    form->chkPeak->SetChecked(false);
    form->btnOk->Click();
    // Acts as the user choosing item 0, which fires boxRateChange.
    SelectItem(*form->boxRate, 0);
    EXPECT_EQ(Trace,
              (std::vector<std::string>{"FormShow", "click chkPeak", "click btnOk", "change"}));
    // btnOk's ModalResult, loaded as mrOk, passes to the form when the button is clicked.
    EXPECT_EQ(form->ModalResult(), mrOk);
}

// Nested properties reach the object they name, not a copy of it.
TEST_F(FormFiles, NestedScrollBarPropertiesReachTheBars) {
    RegisterFormFile("ScrollForm.dfm", ScrollFormText);
    auto* form = CreateForm<TfrmScroll>(nullptr);
    EXPECT_FALSE(form->HorzScrollBar().Visible);
    EXPECT_FALSE(form->VertScrollBar().Visible);
    const TControlScrollBar& horz = form->ScrollBox->HorzScrollBar();
    EXPECT_EQ(horz.Increment, 140);
    EXPECT_EQ(horz.Margin, 2);
    EXPECT_EQ(horz.Range, 600);
    EXPECT_TRUE(horz.Tracking);
    // The file sets this bar's Increment, Margin, Range and Tracking but not Visible, so it keeps
    // the default true.
    EXPECT_TRUE(horz.Visible);
    EXPECT_EQ(form->ScrollBox->VertScrollBar().Increment, 20);
    EXPECT_FALSE(form->ScrollBox->VertScrollBar().Visible);
}

TEST_F(FormFiles, NamesResolveWithinTheFormWhoeverOwnsIt) {
    // A form made through Application becomes its main form; FindComponent on the form still finds
    // pcPages, a component streamed from the form's file.
    auto* form = Application().CreateForm<TfrmTest>();
    EXPECT_EQ(Application().MainForm(), form);
    auto* pages = dynamic_cast<TPageControl*>(form->FindComponent("pcPages"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    EXPECT_FALSE(pages->Pages(0)->Visible());
    // Index 1 is valid and index 2 raises EListError, so the page control has just two pages, and
    // the first is hidden.
    EXPECT_THROW(pages->SetActivePageIndex(2), EListError);
}

TEST_F(FormFiles, TimersFromFormFilesTickOnTheVirtualClock) {
    // Timers run on a virtual clock that the test advances by hand; the real clock is restored at
    // the end.
    win::UseVirtualClock();
    auto* form = CreateForm<TfrmTest>(nullptr);
    Trace.clear();
    // With Interval 1000, 2500 ms fire two ticks (at 1000 and 2000); the timer is then disabled,
    // so the next 2000 ms add none.
    win::AdvanceVirtualClock(2500);
    form->tmRate->SetEnabled(false);
    win::AdvanceVirtualClock(2000);
    EXPECT_EQ(Trace, (std::vector<std::string>{"tick", "tick"}));
    // The form, and its timer with it, is freed before switching back to the real clock.
    delete form;
    win::UseRealClock();
}

TEST_F(FormFiles, OnCreateFailuresGoToTheErrorBoxOrAreDroppedAndTheFormStays) {
    struct Case {
        std::function<void()> Action;
        std::vector<std::string> Errors;
    };
    // A full stop is added where a message lacks one ("Separator not found." is kept as it is, the
    // conversion error gains one); Abort shows no box; in each case InitForm returns with the form
    // loaded.
    const Case cases[] = {
        {[] { throw Exception("Separator not found."); }, {"Separator not found."}},
        {[] { Abort(); }, {}},
        {[] { throw EConvertError("'x' is not a valid integer value"); },
         {"'x' is not a valid integer value."}},
    };
    for (const Case& c : cases) {
        Host.Errors.clear();
        auto* form = new TfrmTest(nullptr);
        form->CreateAction = c.Action;
        // InitForm streams the form file and then runs OnCreate, so CreateAction raises only after
        // chkPeak has been bound.
        form->InitForm();
        EXPECT_EQ(Host.Errors, c.Errors);
        EXPECT_NE(form->chkPeak, nullptr);
        delete form;
    }
}

TEST(FormFileNotation, ValuesOfEveryKind) {
    const TFormObject root = ParseFormFile("object A: TForm\n"
                                           "  I = -12\n"
                                           "  H = $FF\n"
                                           "  F = 1.5\n"
                                           "  S = 'it''s'#13#10 +\n"
                                           "    ' more'\n"
                                           "  E = 'caf'#233\n"
                                           "  N = Font.Name\n"
                                           "  Set = [fsBold, fsItalic]\n"
                                           "  Empty = []\n"
                                           "  List = ('a' 'b'#33)\n"
                                           "  Bin = {0A0b ff}\n"
                                           "  object B: TPanel\n"
                                           "  end\n"
                                           "end\n",
                                           "a.dfm");
    // Ten properties: the continued string counts once, and the nested object goes to Children,
    // not Properties.
    ASSERT_EQ(root.Properties.size(), 10u);
    const auto& p = root.Properties;
    EXPECT_EQ(p[0].Value.Int, -12);
    // A leading $ marks hex: $FF is 255.
    EXPECT_EQ(p[1].Value.Int, 255);
    EXPECT_EQ(p[2].Value.Float, 1.5);
    // A doubled quote stands for one quote, #13#10 adds a carriage return and line feed, and +
    // joins the literal on the next line.
    EXPECT_EQ(p[3].Value.Str, "it's\r\n more");
    // #233 is taken as a code point and stored as UTF-8, the two bytes C3 A9.
    EXPECT_EQ(p[4].Value.Str, "caf\xC3\xA9");
    // An unquoted dotted name stays one identifier, dots included.
    EXPECT_EQ(p[5].Value.Kind, TValue::TKind::Ident);
    EXPECT_EQ(p[5].Value.Str, "Font.Name");
    EXPECT_EQ(p[6].Value.Items, (std::vector<std::string>{"fsBold", "fsItalic"}));
    EXPECT_TRUE(p[7].Value.Items.empty());
    // Each item of a parenthesised list is a string that may join literals and # codes: 'b'#33
    // gives "b!".
    EXPECT_EQ(p[8].Value.Items, (std::vector<std::string>{"a", "b!"}));
    // Braces hold hex bytes, spaces ignored and either case accepted: 0A 0b ff give three bytes.
    EXPECT_EQ(p[9].Value.Str, std::string("\x0A\x0B\xFF"));
    // Line records where the property starts: Bin is on the 12th line of the text, counting the
    // continuation line of S.
    EXPECT_EQ(p[9].Line, 12);
    ASSERT_EQ(root.Children.size(), 1u);
    EXPECT_EQ(root.Children[0].ClassName, "TPanel");
}

// The same form under another class name, for broken form files.
class TfrmBroken : public TfrmTest {
public:
    using TfrmTest::TfrmTest;
    static const TMetaClass& Meta() {
        // Adds no members or handlers of its own, but with TfrmTest as its base the loader still
        // finds those of TfrmTest; the broken files name TfrmBroken as the root class, which is
        // why it appears in the messages.
        static const TMetaClass meta("TfrmBroken", &TfrmTest::Meta());
        return meta;
    }
    const TMetaClass& ClassType() const override { return Meta(); }
};

// Each broken file names the file and the line of the fault.
TEST_F(FormFiles, FaultsAreErrorsNamingFileAndLine) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    const Case cases[] = {
        {"object frmTest: TfrmBroken\n  object X: TNoSuchClass\n  end\nend\n",
         "broken.dfm:2: unknown class TNoSuchClass"},
        {"object frmTest: TfrmBroken\n  object P: TPanel\n    Colour = 1\n  end\nend\n",
         "broken.dfm:3: unknown property Colour of TPanel"},
        {"object frmTest: TfrmBroken\n\n  OnShow = FormShown\nend\n",
         "broken.dfm:3: unknown handler FormShown (no method of TfrmBroken)"},
        {"object frmTest: TfrmBroken\n  Left = 'x'\nend\n",
         "broken.dfm:2: Left of frmTest: expected an integer, found a string"},
        {"object frmTest: TfrmBroken\n  BorderStyle = bsRound\nend\n",
         "broken.dfm:2: BorderStyle of frmTest: unknown value bsRound"},
        {"object frmTest: TfrmBroken\n  object pnOuter: TButton\n  end\nend\n",
         "broken.dfm:2: the member pnOuter of TfrmBroken does not take a TButton"},
        {"object frmTest: TfrmBroken\n  Caption = 'open\nend\n",
         "broken.dfm:2: unterminated string"},
        {"object frmTest: TfrmBroken\n  Left 5\nend\n", "broken.dfm:2: expected '=' after Left"},
        {"object frmTest: TfrmBroken\n  Left = 5\n", "broken.dfm:3: missing end of object frmTest"},
    };
    for (const Case& c : cases) {
        // Registering the same name again replaces the previous text, since each case expects the
        // error of its own file.
        RegisterFormFile("broken.dfm", c.Text);
        auto* form = new TfrmBroken(nullptr);
        try {
            form->InitForm();
            // Reached only when InitForm returns without throwing.
            ADD_FAILURE() << "no error for: " << c.Message;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
        // The form is freed whether loading failed or not.
        delete form;
    }
}

// A window whose OnDestroy needs the derived class, as a section window's does.
class TfrmHalfBuilt : public TForm {
public:
    using TForm::TForm;
    static const TMetaClass& Meta() {
        static const TMetaClass meta = TMetaClass("TfrmHalfBuilt", &TForm::Meta())
                                           .Handler("FormDestroy", &TfrmHalfBuilt::FormDestroy);
        return meta;
    }
    const TMetaClass& ClassType() const override { return Meta(); }
    // Static, so the log outlives the window and can be read after it has been freed.
    static inline std::vector<std::string> Log;
    // The cast yields null once the object is no longer a TfrmHalfBuilt, as after its own
    // destructor has finished, so the logged text tells whether OnDestroy ran before that point.
    void FormDestroy(TObject* Sender) {
        Log.push_back(dynamic_cast<TfrmHalfBuilt*>(Sender) ? "destroy sees the window whole"
                                                           : "destroy sees a bare form");
    }
};

// A form file that fails after OnDestroy was bound frees the half-built window as any window
// is freed: OnDestroy runs once, while the derived class is still whole, and the error goes on.
TEST_F(FormFiles, AFailedLoadFreesTheWindowWithOnDestroySeeingItWhole) {
    RegisterFormFile("halfbuilt.dfm", "object frmHalf: TfrmHalfBuilt\n  OnDestroy = FormDestroy\n"
                                      "  object P: TPanel\n    Colour = 1\n  end\nend\n");
    TfrmHalfBuilt::Log.clear();
    // CreateForm frees the window and passes the EFormFileError on to the caller.
    EXPECT_THROW(CreateForm<TfrmHalfBuilt>(nullptr), EFormFileError);
    EXPECT_EQ(TfrmHalfBuilt::Log, std::vector<std::string>{"destroy sees the window whole"});
    // No live forms remain: the half-built window was freed, not left behind.
    EXPECT_TRUE(LiveForms().empty());
}

} // namespace
} // namespace vcl::test
