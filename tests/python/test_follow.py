"""A session follows what another process saves in its settings folders."""
import os
import subprocess

import vun


def save_elsewhere(dirs, *assignments):
    """Another process, vunhost, saves the visualization settings given."""
    env = dict(os.environ, VUNUserSettingPath=str(dirs.user), VUNAdminSettingPath=str(dirs.admin))
    vunhost = os.path.join(os.environ["VUN_BINARY_DIR"], "vunhost")
    subprocess.run([vunhost, "settings", "set", *assignments], env=env, check=True, capture_output=True)


def line_of(text, key):
    return next(line for line in text.splitlines() if f'"{key}"' in line)


def test_controller_reads_give_the_saved_value_after_process_events(session, dirs, viz):
    assert viz.StaticLOD == 0.5
    save_elsewhere(dirs, "StaticLOD=3")
    assert viz.StaticLOD == 0.5  # nothing comes in before the events are processed
    assert session.process_events() == [("Visualization", ["StaticLOD"])]
    assert viz.StaticLOD == 3.0
    assert "viewer 1 (3D with navigation): static quality 3 2" in session.changes()  # the viewers follow
    assert session.process_events() == []


def test_an_open_tab_shows_the_saved_value_and_ok_keeps_both_edits(session, dirs):
    dialog = session.options()
    tab = dialog.tab("Performance")
    tab.do("StaticSlider=12.5")
    save_elsewhere(dirs, "OcclusionCullingMode=false")
    assert " checked " in line_of(tab.text(), "Occlusion")
    session.process_events()
    assert " unchecked " in line_of(tab.text(), "Occlusion")
    assert "value=12.5" in line_of(tab.text(), "StaticSlider")
    assert session.conflicts() == []
    dialog.press("ok")
    lines = dirs.user_file("Visualization").splitlines()
    assert "StaticLOD = 12.5" in lines and "OcclusionCullingMode = false" in lines


def test_a_setting_both_changed_is_decided_at_ok(session, dirs):
    dialog = session.options()
    dialog.tab("Performance").do("StaticSlider=12.5")
    save_elsewhere(dirs, "StaticLOD=4")
    session.process_events()
    assert session.conflicts() == [["Visualization", "StaticLOD", "12.5", "4.0"]]
    dialog.press("ok", keep="theirs")
    assert "StaticLOD = 4.0" in dirs.user_file("Visualization").splitlines()


def test_an_administrator_lock_added_meanwhile_greys_the_widget_and_refuses_the_edit(session, dirs, viz):
    dialog = session.options()
    tab = dialog.tab("Performance")
    tab.do("Occlusion=off", "StaticSlider=12.5")
    dirs.admin_file("Visualization", "[locks]\nOcclusionCullingMode = true\n")
    session.process_events()
    line = line_of(tab.text(), "Occlusion")
    assert " insensitive " in line and " checked " in line
    assert viz.OcclusionCullingMode is True
    dialog.press("ok")
    lines = dirs.user_file("Visualization").splitlines()
    assert "StaticLOD = 12.5" in lines
    assert not any(line.startswith("OcclusionCullingMode") for line in lines)
