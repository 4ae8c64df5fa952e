"""The settings controllers: typed properties, refused writes, commit, rollback, save, reset, locks."""
import os
import subprocess

import pytest
import vun


def test_the_documented_script_saves_into_the_user_file(dirs):
    session = vun.Session(user_settings=str(dirs.user))
    viz = session.controller("visualization")
    viz.StaticLOD = 2.5
    viz.save()
    assert "StaticLOD = 2.5" in dirs.user_file("Visualization").splitlines()
    session.close()


@pytest.mark.parametrize(
    "controller, name, value",
    [
        ("visualization", "HaloMode", True),
        ("visualization", "MaxSelectionMove", 5000),
        ("visualization", "StaticLOD", 0.9),
        ("visualization", "BackgroundRGB", (10, 20, 30)),
        ("visualization", "BackFaceCullingMode", 3),
        ("vrml", "ImportCreaseAngle", 2.5),
        ("vrml", "BackgroundColor", (1, 2, 3)),
        ("pmb", "AdhesionOnFaces", True),
    ],
)
def test_a_value_written_reads_back_with_its_type(session, controller, name, value):
    c = session.controller(controller)
    setattr(c, name, value)
    assert getattr(c, name) == value
    assert type(getattr(c, name)) is type(value)
    assert c.get(name) == value
    assert c.level(name) == "Set by the user"


def test_every_attribute_of_the_tables_reads_through_its_property(session):
    for name, kind in [("visualization", vun.VisualizationController), ("vrml", vun.VrmlController),
                       ("pmb", vun.PMBAdhesionController)]:
        c = session.controller(name)
        assert isinstance(c, kind)
        values = c.values()
        assert list(values) == c.names()
        for attribute, value in values.items():
            assert type(value) in (bool, int, float, tuple), attribute
            assert isinstance(getattr(kind, attribute), property)


@pytest.mark.parametrize(
    "name, value",
    [
        ("StaticLOD", "2.5"),
        ("StaticLOD", True),
        ("StaticLOD", None),
        ("HaloMode", 1),
        ("MaxSelectionMove", 2.0),
        ("MaxSelectionMove", False),
        ("BackgroundRGB", (1, 2)),
        ("BackgroundRGB", "1,2,3"),
        ("BackgroundRGB", (1.0, 2, 3)),
    ],
)
def test_a_wrong_python_type_raises_type_error_and_writes_nothing(viz, name, value):
    before = getattr(viz, name)
    with pytest.raises(TypeError, match=name):
        setattr(viz, name, value)
    assert getattr(viz, name) == before
    assert viz.level(name) == "Default value"


@pytest.mark.parametrize(
    "controller, name, value, reason, hresult",
    [
        ("visualization", "StaticLOD", 1e9, "StaticLOD: 1000000000.0 is outside 0..40", vun.E_INVALIDARG),
        ("visualization", "StaticLOD", -0.5, "StaticLOD: -0.5 is outside 0..40", vun.E_INVALIDARG),
        ("visualization", "BackgroundRGB", (0, 300, 0), "BackgroundRGB: 300 is outside 0..255", vun.E_FAIL),
        ("visualization", "MaxSelectionMove", 10**12, "MaxSelectionMove: 1000000000000 is outside 0..9999999",
         vun.E_INVALIDARG),
        # Kept as a C int it would be 3, inside the range: a value that does not fit is refused.
        ("visualization", "AccuratePickingWindowSize", 2**32 + 3,
         "AccuratePickingWindowSize: 4294967299 is outside 1..100", vun.E_INVALIDARG),
        ("vrml", "ImportUnit", 7, "ImportUnit: 7 is outside 0..2", vun.E_INVALIDARG),
    ],
)
def test_a_value_out_of_range_is_refused_with_the_store_range(session, dirs, controller, name, value, reason,
                                                              hresult):
    c = session.controller(controller)
    before = getattr(c, name)
    with pytest.raises(vun.Refused) as refused:
        setattr(c, name, value)
    assert refused.value.reason == reason
    assert refused.value.hresult == hresult
    assert str(refused.value) == reason, "the code is in .hresult and .detail, not in the words"
    assert refused.value.detail.endswith(f"0x{hresult:08X}")
    assert getattr(c, name) == before
    c.save()
    assert name not in dirs.user_file("Visualization" if controller == "visualization" else "VrmlFormat")


def test_a_non_finite_real_is_refused(viz):
    with pytest.raises(vun.Refused, match="StaticLOD"):
        viz.StaticLOD = float("nan")
    assert viz.StaticLOD == 0.5


def test_a_locked_setting_refuses_writes_and_reset(dirs, open_session):
    dirs.admin_file("Visualization", "StaticLOD = 0.3\n[locks]\nStaticLOD = true\n")
    viz = open_session().controller("visualization")
    assert viz.is_locked("StaticLOD") and not viz.is_locked("DynamicLOD")
    assert viz.level("StaticLOD") == "Set at administration level 1"
    with pytest.raises(vun.Refused) as refused:
        viz.StaticLOD = 0.9
    assert refused.value.reason == "StaticLOD: locked by the administrator"
    assert refused.value.hresult == vun.E_ACCESSDENIED
    with pytest.raises(vun.Refused, match="locked"):
        viz.reset("DynamicLOD", "StaticLOD")
    assert viz.StaticLOD == 0.3
    viz.save()
    assert "StaticLOD" not in dirs.user_file("Visualization")


def test_unknown_controllers_and_attributes(session, viz):
    with pytest.raises(KeyError, match="visualization, vrml, pmb"):
        session.controller("render")
    with pytest.raises(AttributeError):
        viz.StaticLod = 1.0
    with pytest.raises(AttributeError):
        viz.ImportUnit  # a VRML attribute
    for call in (viz.level, viz.is_locked, viz.lock, viz.reset, viz.get):
        with pytest.raises(AttributeError, match="no attribute Nope"):
            call("Nope")


def test_rollback_returns_to_the_last_commit(viz):
    viz.StaticLOD = 2.0
    viz.commit()
    viz.StaticLOD = 3.0
    viz.HaloMode = True
    viz.rollback()
    assert (viz.StaticLOD, viz.HaloMode) == (2.0, False)


def test_save_reaches_the_file_and_the_viewers(session, dirs, viz):
    viz.BackgroundRGB = (10, 20, 30)
    viz.HaloMode = True
    session.changes()
    viz.save()
    assert {"BackgroundRGB = [10, 20, 30]", "HaloMode = true"} <= set(dirs.user_file("Visualization").splitlines())
    changes = session.changes()
    assert "window 1: background 0.039 0.078 0.118" in changes
    assert "window 2: background 0.039 0.078 0.118" in changes
    assert session.changes() == []


def test_a_vrml_save_reaches_the_file_and_no_viewer(session, dirs):
    vrml = session.controller("vrml")
    vrml.ExportVersion = 1
    session.changes()
    vrml.save()
    assert "ExportVersion = 1" in dirs.user_file("VrmlFormat")
    assert session.changes() == []


def test_reset_gives_one_setting_its_administrator_value(dirs, open_session):
    dirs.admin_file("Visualization", "StaticLOD = 0.3\n")
    viz = open_session().controller("visualization")
    viz.StaticLOD = 7.0
    viz.DynamicLOD = 6.0
    viz.save()
    viz.reset("StaticLOD")
    assert (viz.StaticLOD, viz.DynamicLOD) == (0.3, 6.0)
    assert viz.level("StaticLOD") == "Set at administration level 1"
    viz.save()
    lines = dirs.user_file("Visualization").splitlines()
    assert "DynamicLOD = 6.0" in lines and not any(line.startswith("StaticLOD") for line in lines)
    with pytest.raises(TypeError):
        viz.reset()


def test_reset_page_and_reset_all(viz):
    viz.StaticLOD = 7.0  # Performance page
    viz.BackgroundRGB = (1, 2, 3)  # Visualization page
    viz.reset_page("Performance")
    assert (viz.StaticLOD, viz.BackgroundRGB) == (0.5, (1, 2, 3))
    with pytest.raises(ValueError, match="Performance, Navigation, Visualization|Visualization"):
        viz.reset_page("Thickness")
    viz.reset_all()
    assert viz.BackgroundRGB == (51, 51, 102)


def test_locks_change_in_an_administrator_session_only(dirs, open_session):
    viz = open_session().controller("visualization")
    with pytest.raises(vun.Refused) as refused:
        viz.lock("StaticLOD")
    assert refused.value.hresult == vun.E_ACCESSDENIED
    assert "administrator session" in refused.value.reason

    admin = open_session(admin=True)
    assert admin.admin
    viz = admin.controller("visualization")
    viz.StaticLOD = 0.25
    viz.lock("StaticLOD")
    viz.save()
    assert "StaticLOD = true" in (dirs.admin / "Visualization.toml").read_text()

    viz = open_session().controller("visualization")
    assert viz.is_locked("StaticLOD") and viz.StaticLOD == 0.25
    with pytest.raises(vun.Refused):
        viz.StaticLOD = 1.0

    viz = open_session(admin=True).controller("visualization")
    viz.unlock("StaticLOD")
    viz.save()
    assert not open_session().controller("visualization").is_locked("StaticLOD")


def test_a_save_that_cannot_write_raises_and_keeps_the_values(tmp_path, capfd):
    (tmp_path / "file").write_text("")
    session = vun.Session(user_settings=tmp_path / "file" / "settings", admin_settings=tmp_path)
    viz = session.controller("visualization")
    viz.StaticLOD = 3.0
    with pytest.raises(vun.Refused) as refused:
        viz.save()
    assert refused.value.reason == "the visualization settings could not be saved"
    assert refused.value.hresult == vun.E_FAIL
    assert viz.StaticLOD == 3.0
    assert "cannot save the Visualization settings" in capfd.readouterr().err
    session.close()


def test_every_route_names_one_administrator_folder_by_the_same_level(dirs, open_session):
    dirs.admin_file("Visualization", "StaticLOD = 0.3\n[locks]\nStaticLOD = true\n")
    session = open_session()
    viz = session.controller("visualization")
    # Level 1 is the system folder where something stands at its name, else the first folder.
    level = "administration level 2" if os.path.exists("/etc/vun") else "administration level 1"
    words = ("Set at " + level, "Locked at " + level)
    assert viz.info("StaticLOD")[:2] == words
    assert viz.level("StaticLOD") == words[0]
    assert session.repository("Visualization").info("StaticLOD") == words
    env = dict(os.environ, VUNUserSettingPath=str(dirs.user), VUNAdminSettingPath=str(dirs.admin))
    vunhost = os.path.join(os.environ["VUN_BINARY_DIR"], "vunhost")
    listed = subprocess.run([vunhost, "settings", "list"], env=env, capture_output=True, text=True,
                            check=True).stdout
    assert 'StaticLOD real 0.3 "%s" "%s"' % words in listed.splitlines()
    printed = subprocess.run([vunhost, "options", "--text", "--page", "Performance"], env=env,
                             capture_output=True, text=True, check=True).stdout
    # The lock says its state once, then where the value comes from.
    assert 'help="Locked\\n%s"' % words[0] in printed
    assert session.options().tab("Performance").text() == printed


def test_changed_gives_exactly_the_attributes_that_differ_from_their_defaults(dirs, open_session):
    dirs.admin_file("Visualization", "StaticLOD = 3\n")
    first = open_session()
    viz = first.controller("visualization")
    assert viz.changed() == {}
    viz.HaloMode = True           # off the built-in default
    viz.StaticLOD = 0.5           # the built-in default, but not the administrator's value
    viz.DynamicLOD = viz.DynamicLOD  # written with its own default
    assert viz.changed() == {"StaticLOD": 0.5, "HaloMode": True}
    assert list(viz.changed()) == [n for n in viz.names() if n in ("StaticLOD", "HaloMode")]
    assert first.controller("vrml").changed() == {}
    viz.save()
    first.close()

    # A new session reads them from the file; a value given back its default leaves the list.
    viz = open_session().controller("visualization")
    assert set(viz.changed()) == {"StaticLOD", "HaloMode"}
    viz.StaticLOD = 3
    viz.HaloMode = False
    assert viz.changed() == {}
