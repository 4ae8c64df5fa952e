"""The options dialog, headless, on vunhost's input route."""
import os
import subprocess

import pytest
import vun


@pytest.mark.parametrize(
    "tab, input, line, change",
    [
        ("Performance", ["StaticSlider=12.5", "PerfoAccuracy/AccuracySlider=0.2"], "StaticLOD = 12.5",
         "viewer 1 (3D with navigation): static quality 12.5 2"),
        ("Visualization", ["ColorBackground=10,20,30"], "BackgroundRGB = [10, 20, 30]",
         "window 1: background 0.039 0.078 0.118"),
    ],
)
def test_input_and_ok_commit_save_and_reach_the_viewers(session, dirs, tab, input, line, change):
    dialog = session.options()
    assert dialog.titles[:3] == ["Performance", "Visualization", "Navigation"]
    dialog.tab(tab).do(*input).press("ok")
    assert not dialog.is_open and dialog.closing == "ok"
    assert line in dirs.user_file("Visualization").splitlines()
    assert change in session.changes()


def test_cancel_rolls_back(session, dirs, viz):
    dialog = session.options()
    dialog.tab("Performance").do("StaticSlider=12.5")
    assert viz.StaticLOD == 12.5
    dialog.press("cancel")
    assert dialog.closing == "cancel"
    assert viz.StaticLOD == 0.5 and dirs.user_file("Visualization") == ""


def test_reset_gives_the_tab_the_administrator_values(dirs, open_session):
    dirs.admin_file("Visualization", "StaticLOD = 0.3\n")
    session = open_session()
    viz = session.controller("visualization")
    viz.StaticLOD = 9.0
    viz.BackgroundRGB = (1, 2, 3)
    dialog = session.options()
    tab = dialog.tab("Performance")
    tab.press("reset")
    assert dialog.is_open
    assert (viz.StaticLOD, viz.BackgroundRGB) == (0.3, (1, 2, 3))


def test_the_tab_prints_as_vunhost_prints_it(session, dirs):
    text = session.options().tab("Performance").text()
    assert text.startswith('tab "Performance" (VUNPerfoToolsEditor)\n')
    env = dict(os.environ, VUNUserSettingPath=str(dirs.user), VUNAdminSettingPath=str(dirs.admin))
    vunhost = os.path.join(os.environ["VUN_BINARY_DIR"], "vunhost")
    printed = subprocess.run([vunhost, "options", "--text", "--page", "Performance"], env=env,
                             capture_output=True, text=True, check=True).stdout
    assert printed == text


def test_a_french_environment_gives_the_french_texts_of_vunhost(session, dirs, monkeypatch):
    monkeypatch.setenv("LANGUAGE", "")
    monkeypatch.setenv("LANG", "fr_FR.UTF-8")
    dialog = session.options()
    assert dialog.titles[:3] == ["Performances", "Visualisation", "Navigation"]
    # A tab is found by its English title too, as scripts name it.
    text = dialog.tab("Performance").text()
    assert text.startswith('tab "Performances" (VUNPerfoToolsEditor)\n')
    assert text == dialog.tab("Performances").text()
    env = dict(os.environ, VUNUserSettingPath=str(dirs.user), VUNAdminSettingPath=str(dirs.admin))
    vunhost = os.path.join(os.environ["VUN_BINARY_DIR"], "vunhost")
    printed = subprocess.run([vunhost, "options", "--text", "--page", "Performance"], env=env,
                             capture_output=True, text=True, check=True).stdout
    assert printed == text


@pytest.mark.parametrize(
    "input, message",
    [
        ("NoSuchKey=1", "unknown key NoSuchKey"),
        ("StaticSlider=fast", "bad value \"fast\""),
        ("StaticSlider", "needs KEY=VALUE"),
    ],
)
def test_input_that_cannot_be_played_commits_nothing(session, dirs, viz, input, message):
    dialog = session.options()
    with pytest.raises(ValueError, match=message):
        dialog.tab("Performance").do("DynamicSlider=7", input)
    assert viz.DynamicLOD != 7
    assert dirs.user_file("Visualization") == ""


def test_a_refused_input_keeps_the_dialog_open_with_the_earlier_input(session, dirs, viz):
    dialog = session.options()
    tab = dialog.tab("Performance")
    tab.do("StaticSlider=12.5")
    tab.press("reset")
    tab.do("DynamicSlider=7")
    visualization = dialog.tab("Visualization")
    visualization.do("ColorBackground=10,20,30")
    # A refused call plays nothing of itself, its first input included, whatever its refusal.
    for bad in ["NoSuchKey=1", "StaticSlidr=3", "StaticSlider=fast", "StaticSlider=99"]:
        with pytest.raises(ValueError, match="keeps the earlier input"):
            tab.do("StaticSlider=20", bad)
        assert dialog.is_open
        assert (viz.StaticLOD, viz.DynamicLOD, viz.BackgroundRGB) == (0.5, 7, (10, 20, 30)), bad
    assert "StaticSlider" in tab.text() and dirs.user_file("Visualization") == ""
    tab.do("StaticSlider=3").press("ok")
    assert dialog.closing == "ok"
    saved = dirs.user_file("Visualization").splitlines()
    assert {"StaticLOD = 3.0", "DynamicLOD = 7.0", "BackgroundRGB = [10, 20, 30]"} <= set(saved), saved


def test_a_misspelt_key_or_title_gets_the_nearest_names(session):
    dialog = session.options()
    with pytest.raises(ValueError, match=r"unknown key StaticSlidr on this page \(did you mean StaticSlider"):
        dialog.tab("Performance").do("StaticSlidr=1")
    with pytest.raises(KeyError, match=r'no page titled "performance" \(did you mean Performance\?\)'):
        dialog.tab("performance")


def test_unknown_tabs_and_buttons(session):
    dialog = session.options()
    with pytest.raises(KeyError, match='"Performance"'):
        dialog.tab("Rendering")
    with pytest.raises(ValueError, match="ok, cancel or reset"):
        dialog.press("apply")
    with pytest.raises(TypeError):
        dialog.tab("Performance").do(12)
    dialog.press("ok")
    with pytest.raises(RuntimeError, match="closed"):
        dialog.press("ok")


def test_closing_the_session_cancels_an_open_dialog(session, viz):
    dialog = session.options()
    dialog.tab("Performance").do("StaticSlider=12.5")
    session.close()
    assert not dialog.is_open and dialog.closing == "cancel"
