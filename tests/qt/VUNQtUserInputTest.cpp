// Every spinner of every tab of the options dialog, stepped with its arrow in the window, and
// every numeric editor, typed into: the setting behind it changes in the store at once and OK
// saves it. The widgets are found by walking the tabs, so that a tab added later is covered
// without a change here.
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VUNDlgEditor.h"
#include "VUNDlgFrame.h"
#include "VUNDlgSpinner.h"
#include "VUNOptionsDialog.h"
#include "VUNQtTestSupport.h"
#include "VUNSettingRepository.h"

namespace {
namespace fs = std::filesystem;

// The repositories a tab may write.
constexpr const char* kRepositories[] = {
    "Visualization",  "VrmlFormat",           "PMBAdhesion", "Linetype",     "Thickness",
    "VirtualReality", "VisualizationCluster", "VRCommands",  "FrameGeneral", "NamedViews"};

// Every value of every schema setting, by "<repository>/<setting>".
using StoreValues = std::map<std::string, std::vector<double>>;

StoreValues ReadStore() {
  StoreValues values;
  for (const char* name : kRepositories) {
    VUNSettingRepository* repository = VUNSettingRepository::GetRepository(name, 0, 0);
    if (!repository) continue;
    for (const VUNSettingSchemaEntry& entry : repository->Schema().entries) {
      std::vector<double> v(static_cast<std::size_t>(entry.count));
      if (SUCCEEDED(repository->ReadSetting(entry.name.c_str(), v.data(), entry.count)))
        values[std::string(name) + "/" + entry.name] = v;
    }
  }
  return values;
}

std::vector<std::string> Changed(const StoreValues& before, const StoreValues& after) {
  std::vector<std::string> changed;
  for (const auto& [key, value] : after)
    if (auto it = before.find(key); it == before.end() || it->second != value) changed.push_back(key);
  return changed;
}

// The widgets of kind T below `widget` that `accept` takes, in tree order.
template <class T, class Accept>
void Collect(VUNDialog* widget, Accept accept, std::vector<T*>& out) {
  if (auto* w = dynamic_cast<T*>(widget); w && accept(*w)) out.push_back(w);
  for (VUNDialog* child : widget->GetChildren()) Collect(child, accept, out);
}

template <class T, class Accept>
std::vector<T*> WidgetsOf(VUNDlgFrame* tab, Accept accept) {
  std::vector<T*> widgets;
  if (tab) Collect(tab, accept, widgets);
  return widgets;
}

std::vector<VUNDlgSpinner*> Spinners(VUNDlgFrame* tab) {
  return WidgetsOf<VUNDlgSpinner>(tab, [](const VUNDlgSpinner&) { return true; });
}

std::vector<VUNDlgEditor*> NumericEditors(VUNDlgFrame* tab) {
  return WidgetsOf<VUNDlgEditor>(tab, [](const VUNDlgEditor& e) { return e.IsNumeric(); });
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class QtUserInputTest : public ::testing::Test {
 protected:
  QtUserInputTest() : session_(vuntest::QuietSession()) {}
  ~QtUserInputTest() override { Close(); }

  void OpenOnTab(int tab) {
    options_ = std::make_unique<VUNOptionsDialog>();
    options_->Open();
    options_->SetCurrentTab(tab);
    presentation_ = std::make_unique<VUNQtPresentation>();
    window_ = presentation_->PresentOptionsDialog(*options_);
  }
  void Close() {
    presentation_.reset();
    options_.reset();
    VUNEventLoop::ProcessPending();
  }
  QPushButton* Button(const QString& text) {
    if (!window_) return nullptr;
    for (QPushButton* b : window_->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
  template <class T, class Find, class Input>
  int PlayEveryWidget(Find find, Input input);
  fs::path SettingsFile(const std::string& key) {
    return session_.Store().Config().userDirs.front() / (key.substr(0, key.find('/')) + ".toml");
  }

  VUNSession session_;
  std::unique_ptr<VUNOptionsDialog> options_;
  std::unique_ptr<VUNQtPresentation> presentation_;
  QPointer<QWidget> window_;
};

// Opens each tab once per widget `find` gives on it, lets the widget in (a widget that waits
// for another one, a mode or a check box, is made sensitive directly: what is tested is the
// user's input, not the switch that enables it), plays `input` on its Qt control, and checks
// that a setting changed at once and that OK saves it. Returns how many widgets were played.
template <class T, class Find, class Input>
int QtUserInputTest::PlayEveryWidget(Find find, Input input) {
  OpenOnTab(0);
  const int tabs = options_->GetTabCount();
  std::vector<std::size_t> counts;
  for (int tab = 0; tab < tabs; ++tab) counts.push_back(find(options_->GetTabFrame(tab)).size());
  Close();

  int played = 0;
  for (int tab = 0; tab < tabs; ++tab) {
    for (std::size_t index = 0; index < counts[static_cast<std::size_t>(tab)]; ++index) {
      OpenOnTab(tab);
      T* widget = find(options_->GetTabFrame(tab))[index];
      SCOPED_TRACE(options_->GetTabTitle(tab).str() + " / " + widget->GetKey().str());
      widget->SetSensitivity(VUNDlgSensitive);
      presentation_->Flush();
      EXPECT_TRUE(widget->AcceptsUserInput());

      const StoreValues before = ReadStore();
      input(*widget, presentation_->WidgetOf(widget));
      const std::vector<std::string> changed = Changed(before, ReadStore());
      EXPECT_FALSE(changed.empty()) << "the input reached no setting";

      QPushButton* ok = Button("OK");
      EXPECT_NE(ok, nullptr);
      if (ok) ok->click();
      EXPECT_EQ(options_->GetLastClosing(), VUNOptionsDialog::Closing::kOK);
      for (const std::string& key : changed) {
        const std::string name = key.substr(key.find('/') + 1);
        EXPECT_NE(Slurp(SettingsFile(key)).find(name + " = "), std::string::npos) << key << " was not saved";
      }
      const StoreValues saved = ReadStore();
      for (const std::string& key : changed) EXPECT_NE(saved.at(key), before.at(key)) << key;
      Close();
      ++played;
    }
  }
  return played;
}

TEST_F(QtUserInputTest, AnArrowStepOfEverySpinnerWritesItsSettingAndOKSavesIt) {
  const int stepped = PlayEveryWidget<VUNDlgSpinner>(Spinners, [](VUNDlgSpinner& spinner, QWidget* control) {
    auto* box = dynamic_cast<QDoubleSpinBox*>(control);
    ASSERT_NE(box, nullptr);
    const float value = spinner.GetCurrentValue();
    box->stepBy(value >= spinner.GetMaximum() ? -1 : 1);  // the arrow's own path in Qt
    EXPECT_NE(spinner.GetCurrentValue(), value);
    EXPECT_EQ(box->text().toStdString(),
              QString::fromStdString(spinner.GetDisplayedText()).trimmed().toStdString());
  });
  EXPECT_GT(stepped, 0);
}

TEST_F(QtUserInputTest, ANumberTypedIntoEveryNumericEditorWritesItsSettingAndOKSavesIt) {
  const int typed = PlayEveryWidget<VUNDlgEditor>(NumericEditors, [](VUNDlgEditor& editor, QWidget* control) {
    auto* edit = dynamic_cast<QLineEdit*>(control);
    ASSERT_NE(edit, nullptr);
    // A value the setting does not hold yet, typed and ended as a user does (Enter); a whole
    // number for an integer editor.
    const double step = editor.IsInteger() ? 3 : 2.5;
    const QString text = QString::number(static_cast<double>(editor.GetFloatValue()) + step);
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
    emit edit->editingFinished();
    EXPECT_EQ(editor.GetText().str(), text.toStdString());
  });
  EXPECT_GT(typed, 0);  // the Navigation tab has its height and sphere radius editors
}

}  // namespace
