// The Python module `vun`: host sessions, the automation setting controllers with their
// attributes as typed properties (generated from the attribute tables), the options dialog
// with vunhost's input route, and the commands of the plug-in's dictionary.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "VUNHostWords.h"
#include "VUNPyAttributeTables.h"
#include "VUNPyController.h"
#include "VUNPyOptionsDialog.h"
#include "VUNPyOptionsTab.h"
#include "VUNPyRefused.h"
#include "VUNPyRepository.h"
#include "VUNPySession.h"

namespace py = pybind11;

namespace {
using ControllerClass = py::class_<VUNPyController, std::shared_ptr<VUNPyController>>;

// None, a path, or a sequence of paths.
std::vector<std::filesystem::path> Paths(const py::object& value, const char* argument) {
  // None and an empty sequence both give an empty list, which the session options treat as
  // directories not given.
  std::vector<std::filesystem::path> paths;
  if (value.is_none()) return paths;
  // os.fspath takes a str or any path object, such as pathlib.Path, and raises TypeError for other
  // types.
  const py::object fspath = py::module_::import("os").attr("fspath");
  auto one = [&](py::handle item) {
    // Python's own error would not say which argument was wrong. It is replaced by one that names
    // the argument and the item's type: 5 given as user_settings is reported with "user_settings"
    // and "int".
    try {
      paths.emplace_back(py::cast<std::string>(fspath(item)));
    } catch (const py::error_already_set&) {
      throw py::type_error(
          VUNHostText("Python.ExpectedPaths",
                      {argument, std::string(py::str(py::type::handle_of(item).attr("__name__")))}));
    }
  };
  // Lists and tuples alone count as sequences. A str can be iterated too, and testing for
  // iteration would split "/tmp" into four one-letter paths.
  if (py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value))
    for (py::handle item : value) one(item);
  else
    one(value);
  return paths;
}

// Takes the positional arguments of a Python call as strings, in order; `what` is the method named
// in the error. Other types are refused, not converted, and since the whole list is checked before
// it is returned, a wrong argument at the end stops the call before its first input is used.
std::vector<std::string> Names(const py::args& args, const char* what) {
  std::vector<std::string> names;
  for (py::handle a : args) {
    if (!py::isinstance<py::str>(a))
      throw py::type_error(VUNHostText(
          "Python.ExpectedStr", {what, std::string(py::str(py::type::handle_of(a).attr("__name__")))}));
    names.push_back(py::cast<std::string>(a));
  }
  return names;
}

// Writes the shortest text that reads back as the same double: 40.0 gives "40" and 0.5 gives
// "0.5", where std::to_string would give "40.000000" and "0.500000". The shortest form of a double
// fits well within 32 characters.
std::string Number(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

// The property's help: its type, its range and the options page that shows it.
std::string Doc(const VUNPyAttribute& a) {
  std::string doc = std::string(a.name) + " (" + VUNPyTypeName(a.type);
  // The order of the tests matters. A color is described by its component range whatever its min
  // and max say, and an attribute with its own rules shows min and max as the stored range, not as
  // the range a script may assign. A bool gets no range; for the rest, a min of 0 and a max of 40
  // adds ", 0..40".
  if (a.type == VUNPyType::Color)
    doc += ", each component 0..255";
  else if (a.ownRules)
    doc += "; the controller maps it to the stored " + Number(a.min) + ".." + Number(a.max);
  else if (a.type != VUNPyType::Bool)
    doc += ", " + Number(a.min) + ".." + Number(a.max);
  doc += ")";
  // A page with an empty title adds nothing. The title is dereferenced here, so it must not be
  // null.
  if (*VUNPyPageTitle(a.page)) doc += std::string(" on the ") + VUNPyPageTitle(a.page) + " page";
  return doc;
}

// Registers the Python class of one controller kind, Kind being its index in
// VUNPyControllerKinds(). It is a template because pybind11 binds a C++ type to one Python class:
// each kind needs a C++ type of its own to have its own set of properties.
template <int Kind>
void DefineControllerClass(py::module_& m) {
  const VUNPyControllerKind& kind = VUNPyControllerKinds()[Kind];
  const std::string doc = std::string("The ") + kind.option + " settings controller (" + kind.interfaceName +
                          "); session.controller(\"" + kind.option + "\") gives it.";
  // Naming VUNPyController as the base gives the class the methods of Controller, and pybind11
  // requires that base to be registered already. The holder must be a shared_ptr as the base's is,
  // since pybind11 does not let a class and its base mix holder kinds.
  py::class_<VUNPyControllerOf<Kind>, VUNPyController, std::shared_ptr<VUNPyControllerOf<Kind>>> cls(
      m, kind.className, doc.c_str());
  for (const VUNPyAttribute& row : kind.attributes) {
    // The property functions capture this pointer and run long after the loop has ended, so the
    // attribute table must stay in place for as long as the module is loaded. Capturing `row` by
    // reference would tie them to the loop variable instead.
    const VUNPyAttribute* a = &row;
    // Getter and setter take the base class and pass the table row straight to Get and Set, so a
    // property needs no lookup by name. The value goes on as a plain Python object, which leaves
    // the conversion and its errors to Set.
    cls.def_property(a->name, py::cpp_function([a](VUNPyController& c) { return c.Get(*a); }),
                     py::cpp_function([a](VUNPyController& c, py::object value) { c.Set(*a, value); }),
                     Doc(*a).c_str());
  }
}

// Registers the common base class first and then the classes of the single kinds. Methods that
// take a name turn it into a table row with Attribute() and then make the same calls as the
// properties, so both ways of access behave alike.
void DefineController(py::module_& m) {
  ControllerClass(
      m, "Controller",
      "An automation settings controller: its attributes are typed properties that write at once,\n"
      "uncommitted; commit(), rollback() and save() act on its repository.")
      .def_property_readonly("name", [](const VUNPyController& c) { return c.Kind().option; })
      .def(
          "names",
          [](const VUNPyController& c) {
            std::vector<std::string> names;
            for (const VUNPyAttribute& a : c.Kind().attributes) names.emplace_back(a.name);
            return names;
          },
          "The attribute names, in interface order.")
      .def(
          "get", [](VUNPyController& c, const std::string& name) { return c.Get(c.Attribute(name)); },
          py::arg("name"), "The value of the attribute of that name.")
      .def(
          "set",
          [](VUNPyController& c, const std::string& name, py::object value) {
            // Attribute() resolves the name before anything is written, so an error in the lookup
            // leaves the setting as it was.
            c.Set(c.Attribute(name), value);
          },
          py::arg("name"), py::arg("value"),
          "Writes the attribute of that name, as assigning its property does.")
      .def(
          "values",
          [](VUNPyController& c) {
            py::dict values;
            // The attributes are read one by one, and an exception from any read ends the call
            // without a partial dict.
            for (const VUNPyAttribute& a : c.Kind().attributes) values[a.name] = c.Get(a);
            return values;
          },
          "Every attribute's value, by name.")
      .def(
          "changed",
          [](VUNPyController& c) {
            py::dict values;
            // The third element of Info is the flag that selects an attribute; the value is read
            // just for those selected, and table order is kept.
            for (const VUNPyAttribute& a : c.Kind().attributes)
              if (std::get<2>(c.Info(a))) values[a.name] = c.Get(a);
            return values;
          },
          "The value, by name, of every attribute that differs from its default (the administrator's\n"
          "value where one is set, else the built-in one), in interface order: the level \"Set by the "
          "user\".")
      .def(
          "info", [](VUNPyController& c, const std::string& name) { return c.Info(c.Attribute(name)); },
          py::arg("name"),
          "(level, lock, modified): the level and lock in words, and whether the session changed it.")
      .def(
          "level",
          [](VUNPyController& c, const std::string& name) { return std::get<0>(c.Info(c.Attribute(name))); },
          py::arg("name"),
          "The level whose value is in force, in words (\"Default value\", \"Set by the user\").")
      .def(
          "is_locked",
          [](VUNPyController& c, const std::string& name) { return c.IsLocked(c.Attribute(name)); },
          py::arg("name"), "Whether an administrator locked the setting.")
      .def(
          "lock", [](VUNPyController& c, const std::string& name) { c.SetLock(c.Attribute(name), true); },
          py::arg("name"), "Locks the setting; administrator sessions only (save() writes the lock).")
      .def(
          "unlock", [](VUNPyController& c, const std::string& name) { c.SetLock(c.Attribute(name), false); },
          py::arg("name"), "Unlocks the setting; administrator sessions only (save() writes the lock).")
      .def("commit", &VUNPyController::Commit, "Moves the rollback point to the current values.")
      .def("rollback", &VUNPyController::Rollback, "Returns to the values of the last commit or save.")
      .def("save", &VUNPyController::Save,
           "Commits and writes the settings file; the visualization controller then updates the viewers\n"
           "for the attributes written through it.")
      .def(
          "reset",
          [](VUNPyController& c, const py::args& names) {
            // An empty call is refused instead of being taken as "everything"; resetting all
            // settings has to be asked for by reset_all. A script that expands an empty list into
            // the arguments thus gets an error and no reset.
            if (names.empty()) throw py::type_error(VUNHostText("Python.ResetNeedsNames"));
            // Names checks that the arguments are strings before Reset sees any of them.
            c.Reset(Names(names, "reset"));
          },
          "Gives each named setting its administrator value; a locked one raises vun.Refused and nothing is "
          "reset.")
      .def("reset_page", &VUNPyController::ResetPage, py::arg("title"),
           "Gives every setting of the options page its administrator value, as the page's Reset does.")
      .def("reset_all", &VUNPyController::ResetAll, "Gives every setting its administrator value.")
      .def("__repr__", [](const VUNPyController& c) {
        // Gives, for a class named X with 12 attributes, "<vun.X of 12 attributes>". It reads the
        // table alone and no setting.
        return std::string("<vun.") + c.Kind().className + " of " +
               std::to_string(c.Kind().attributes.size()) + " attributes>";
      });
  // The template arguments are indices into VUNPyControllerKinds(), so the table needs at least
  // three entries, and a kind added to it needs its own line here to get a Python class.
  DefineControllerClass<0>(m);
  DefineControllerClass<1>(m);
  DefineControllerClass<2>(m);
}

// Registers the tab and the dialog that hands it out. Tab comes first because the dialog's tab
// method returns one, and pybind11 writes a method's signature when the method is defined, with
// the C++ name for a class not registered by then.
void DefineOptions(py::module_& m) {
  py::class_<VUNPyOptionsTab>(m, "Tab", "One tab of the options dialog.")
      .def_property_readonly("title", &VUNPyOptionsTab::Title)
      .def(
          "do",
          [](VUNPyOptionsTab& t, const py::args& input) -> VUNPyOptionsTab& {
            // The tab itself is returned, so that calls can be chained, as in
            // tab.do("A=1").do("B=2"). All arguments are checked as strings before Play gets the
            // first.
            t.Play(Names(input, "do"));
            return t;
          },
          py::return_value_policy::reference_internal,
          "Plays each KEY=VALUE input on the tab, in order, as vunhost options --do does; returns the tab.\n"
          "Input that cannot be played raises ValueError and plays nothing of this call; the dialog stays\n"
          "open with the input of the earlier calls.")
      .def("press", &VUNPyOptionsTab::Press, py::arg("button"),
           "Presses \"ok\", \"cancel\" or \"reset\" (reset gives this tab the administrator values).")
      .def("text", &VUNPyOptionsTab::Text, "The tab's widget tree as vunhost options prints it.");

  py::class_<VUNPyOptionsDialog, std::shared_ptr<VUNPyOptionsDialog>>(
      m, "OptionsDialog", "The options dialog, open headless; session.options() gives it.")
      .def_property_readonly("titles", &VUNPyOptionsDialog::Titles)
      .def_property_readonly("is_open", &VUNPyOptionsDialog::IsOpen)
      .def_property_readonly(
          "closing",
          [](const VUNPyOptionsDialog& d) -> py::object {
            // Closing() reports a dialog that no press has closed as an empty string, which
            // becomes None here. Both branches are spelled as py::object because the conditional
            // operator needs one common type.
            const std::string how = d.Closing();
            return how.empty() ? py::object(py::none()) : py::object(py::str(how));
          },
          "\"ok\" or \"cancel\" once a press closed the dialog, else None.")
      .def(
          "tab",
          [](const std::shared_ptr<VUNPyOptionsDialog>& d, const std::string& title) {
            // The dialog is taken as a shared_ptr, not a reference, because the tab shares its
            // ownership and stays usable after the script drops the dialog. An unknown title
            // raises in FindTab before a tab exists. The keep_alive also holds the dialog's Python
            // object, which in turn holds the session's.
            return VUNPyOptionsTab(d, d->FindTab(title));
          },
          py::arg("title"), py::keep_alive<0, 1>(), "The tab of that title (KeyError lists the titles).")
      .def(
          "press",
          [](VUNPyOptionsDialog& d, const std::string& button, const py::object& keep) {
            // The index -1 stands for no particular tab, so a reset applies to the current one;
            // Tab.press is the way to reset a given tab. None for keep becomes the empty string,
            // which leaves the decision to the dialog.
            d.Press(-1, button, keep.is_none() ? std::string() : keep.cast<std::string>());
          },
          py::arg("button"), py::arg("keep") = py::none(),
          "Presses \"ok\", \"cancel\" or \"reset\" (reset: of the current tab). keep: at ok, for "
          "settings another program saved while they were changed here, \"mine\" or \"theirs\" "
          "(default: yours are kept, and a message names both values).")
      .def(
          "text", [](const VUNPyOptionsDialog& d) { return d.Text(-1); },
          "Every tab's widget tree as vunhost options prints it.")
      .def("close", &VUNPyOptionsDialog::Close, "Cancels the dialog when it is open.")
      .def("__enter__", [](const std::shared_ptr<VUNPyOptionsDialog>& d) { return d; })
      .def("__exit__", [](VUNPyOptionsDialog& d, py::args) { d.Close(); });
}

// Registers Repository with both named methods and the mapping operators. Reading r["A"] is the
// same call as get, and r["A"] = v is set without an index. The index of set is keyword-only, so a
// third positional argument is an error and not mistaken for one.
void DefineRepository(py::module_& m) {
  py::class_<VUNPyRepository, std::shared_ptr<VUNPyRepository>>(
      m, "Repository",
      "Every setting of one repository of the settings store (session.repository(NAME); the names\n"
      "vunhost settings repositories lists), through the route vunhost's settings command takes: the\n"
      "repository's controller when it has one, else the store. Values are typed (bool, int, float,\n"
      "(r, g, b), str, a list of them for a setting of several); a str is read as vunhost reads a\n"
      "value (\"on\", \"1,2,3\"). Writes take effect at once and are kept by save().")
      .def_property_readonly("name", &VUNPyRepository::Name)
      .def("names", &VUNPyRepository::Names, "The names of its settings, in order.")
      .def("get", &VUNPyRepository::Get, py::arg("name"),
           "The value in force; None for an open setting without one. KeyError for an unknown name.")
      .def("__getitem__", &VUNPyRepository::Get, py::arg("name"))
      .def(
          "set",
          [](VUNPyRepository& r, const std::string& name, py::handle value,
             std::optional<std::size_t> index) { r.Set(name, value, index); },
          py::arg("name"), py::arg("value"), py::kw_only(), py::arg("index") = py::none(),
          "Writes the value, unsaved; index=N writes value N of a list (from 0), the others kept.\n"
          "ValueError for a malformed value, vun.Refused for a write refused (a lock, a range), with\n"
          "vunhost's words; nothing is written then. An open repository takes new names.")
      .def("__setitem__", [](VUNPyRepository& r, const std::string& name,
                             py::handle value) { r.Set(name, value, std::nullopt); })
      .def("__contains__",
           [](VUNPyRepository& r, const std::string& name) {
             // Defined because Python would otherwise answer `in` by calling __getitem__ with 0, 1
             // and so on, which fails for a method that takes names. The list of names is built
             // anew at each test, so testing many names is cheaper against one result of names().
             const std::vector<std::string> names = r.Names();
             return std::find(names.begin(), names.end(), name) != names.end();
           })
      .def(
          "lock", [](VUNPyRepository& r, const std::string& name) { r.SetLock(name, true); }, py::arg("name"),
          "Locks the setting; administrator sessions only (vun.Refused otherwise).")
      .def(
          "unlock", [](VUNPyRepository& r, const std::string& name) { r.SetLock(name, false); },
          py::arg("name"), "Unlocks the setting; administrator sessions only.")
      .def("info", &VUNPyRepository::Info, py::arg("name"),
           "(level, lock) in words, as vunhost settings list prints them.")
      .def(
          "reset",
          [](VUNPyRepository& r, py::args names) { r.Reset(names.cast<std::vector<std::string>>()); },
          "Gives each named setting its administrator value; a locked one refuses them all (vun.Refused).")
      .def("save", &VUNPyRepository::Save, "Saves the repository's file.")
      .def("__repr__", [](const VUNPyRepository& r) { return "<vun.Repository " + r.Name() + ">"; });
}

// Registers Session, the entry point from which scripts get the other objects. The keep_alive on
// controller, repository and options ties the session's Python object to what they return: in
// vun.Session().options() nothing else refers to the session, and its destructor would close it,
// and the dialog with it, at once. __exit__ returns None, so an exception raised in a with block
// still reaches the script after the session is closed.
void DefineSession(py::module_& m) {
  py::class_<VUNPySession, std::shared_ptr<VUNPySession>>(
      m, "Session",
      "A host session, as vunhost builds it: the settings store, a 3D and a 2D window with their viewers.\n"
      "Session() is the embedded default session (the environment's settings directories);\n"
      "Session(user_settings=DIR, admin_settings=DIR, admin=True) gives directories (a path or a list)\n"
      "and makes an administrator session. One session is open at a time: opening one closes the\n"
      "one before.")
      .def(py::init([](const py::object& user, const py::object& admin, bool adminSession, int look) {
             VUNPySessionOptions options;
             // Both path arguments are converted before Open runs. A wrong type raises TypeError
             // here while the session open before is still untouched, since it is Open that closes
             // it.
             options.userDirs = Paths(user, "user_settings");
             options.adminDirs = Paths(admin, "admin_settings");
             options.admin = adminSession;
             options.look = look;
             // Open returns a shared_ptr, the holder type this class is registered with, so Python
             // shares ownership with the C++ side and the weak reference to the open session stays
             // valid while the script holds the object.
             return VUNPySession::Open(options);
           }),
           py::kw_only(), py::arg("user_settings") = py::none(), py::arg("admin_settings") = py::none(),
           py::arg("admin") = false, py::arg("look") = 2)
      .def("controller", &VUNPySession::Controller, py::arg("name"), py::keep_alive<0, 1>(),
           "The settings controller \"visualization\", \"vrml\" or \"pmb\" (one per session).")
      .def("repository", &VUNPySession::Repository, py::arg("name"), py::keep_alive<0, 1>(),
           "Every setting of the repository of that name (vunhost settings repositories lists them);\n"
           "KeyError for another name.")
      .def("options", &VUNPySession::OpenOptionsDialog, py::keep_alive<0, 1>(),
           "Opens the options dialog headless.")
      .def("run", &VUNPySession::Run, py::arg("command"),
           "Starts the command of that name in the plug-in's dictionary and returns the (title, text)\n"
           "of each message box it showed; KeyError for an unknown name.")
      .def("commands", &VUNPySession::CommandNames, "The names of the command dictionary.")
      .def(
          "read_scene",
          [](VUNPySession& session, const py::object& file) {
            const std::vector<std::filesystem::path> paths = Paths(file, "file");
            // Paths also accepts None and sequences, so the count has to be checked: None gives no
            // path and a list of two gives two, and both are refused. A list holding one path
            // passes.
            if (paths.size() != 1) throw py::type_error(VUNHostText("Python.OnePath", {"file"}));
            return session.ReadScene(paths.front());
          },
          py::arg("file"),
          "Reads a model file into the current 3D window's scene as vunhost run --scene does, the reader\n"
          "in a child process under its limits, and returns the names of the parts added; ValueError\n"
          "naming the file and the reason when it cannot be read.")
      .def("process_events", &VUNPySession::ProcessEvents,
           "Applies what other programs saved meanwhile in the folders the session read: a list of "
           "(repository, names) reloaded. A setting this session did not change takes the saved "
           "value (controller reads give it, an open dialog shows it); one it changed keeps its "
           "value, and conflicts() lists it when the saved one differs.")
      .def("conflicts", &VUNPySession::Conflicts,
           "Settings changed here that another program saved otherwise meanwhile: "
           "[repository, name, this session's value, the saved value] each.")
      .def("changes", &VUNPySession::TakeChanges,
           "The changes made to the windows, their viewers and the representations since the last call,\n"
           "one line each as vunhost prints them.")
      .def("close", &VUNPySession::Close, "Closes the session: its dialogs are cancelled, nothing is saved.")
      .def_property_readonly("is_open", &VUNPySession::IsOpen)
      .def_property_readonly("user_settings", &VUNPySession::UserSettings,
                             "The settings directory that saves write.")
      .def_property_readonly("admin", &VUNPySession::IsAdmin, "Whether it is an administrator session.")
      .def("__enter__", [](const std::shared_ptr<VUNPySession>& s) { return s; })
      .def("__exit__", [](VUNPySession& s, py::args) { s.Close(); });
}
}  // namespace

// Runs once, when Python first imports the module. An exception thrown in here makes the import
// fail.
PYBIND11_MODULE(vun, m) {
  m.doc() =
      "Scripting of the visualization options plug-in: sessions, settings controllers, the options\n"
      "dialog and commands, over the same platform and plug-in as vunhost.";
  m.attr("__version__") = VUN_VERSION;
  // Puts the class into the module's dictionary, where VUNPyRaiseRefused looks for it at each
  // refusal.
  VUNPyDefineRefused(m);
  // The codes are cast to unsigned exactly as the exception's hresult is, so that a script can
  // compare the two: E_INVALIDARG is 2147942487 on both sides, where a signed constant would be
  // -2147024809 and never match.
  m.attr("E_FAIL") = static_cast<unsigned>(E_FAIL);
  m.attr("E_INVALIDARG") = static_cast<unsigned>(E_INVALIDARG);
  m.attr("E_ACCESSDENIED") = static_cast<unsigned>(E_ACCESSDENIED);
  // The classes a signature names come first, so that help() shows their Python names.
  DefineController(m);
  DefineOptions(m);
  DefineRepository(m);
  DefineSession(m);
}
