"""Sessions: directories, one open at a time, the plug-in, commands by name."""
import os
import pathlib
import subprocess
import sys

import pytest
import vun


def test_the_default_session_uses_the_environment(tmp_path, monkeypatch):
    monkeypatch.setenv("VUNUserSettingPath", str(tmp_path))
    with vun.Session() as session:
        assert session.user_settings == str(tmp_path)
        assert not session.admin
        viz = session.controller("visualization")
        viz.HaloMode = True
        viz.save()
    assert "HaloMode = true" in (tmp_path / "Visualization.toml").read_text()


def test_a_session_closes_its_controllers_and_the_next_one_closes_it(dirs):
    first = vun.Session(user_settings=dirs.user)
    viz = first.controller("visualization")
    assert first.controller("visualization") is viz
    second = vun.Session(user_settings=dirs.user)
    assert not first.is_open and second.is_open
    with pytest.raises(RuntimeError, match="closed"):
        viz.StaticLOD = 1.0
    second.close()
    with pytest.raises(RuntimeError, match="closed"):
        second.controller("visualization")


def test_a_controller_keeps_its_session_open(dirs):
    viz = vun.Session(user_settings=dirs.user).controller("visualization")
    viz.StaticLOD = 3.0
    assert viz.StaticLOD == 3.0


def test_bad_directories_raise_type_error():
    with pytest.raises(TypeError, match="user_settings"):
        vun.Session(user_settings=42)


def test_an_unknown_command_raises_key_error(session):
    assert "NoSuchCommand" not in session.commands()
    with pytest.raises(KeyError, match="unknown command NoSuchCommand"):
        session.run("NoSuchCommand")


def test_a_plugin_that_cannot_be_loaded_raises_runtime_error(tmp_path):
    env = dict(os.environ, VUNPluginPath=str(tmp_path / "missing.so"), VUNUserSettingPath=str(tmp_path))
    script = "import vun\ntry:\n    vun.Session()\nexcept RuntimeError as e:\n    print(e)\n"
    printed = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True,
                             check=True).stdout
    assert printed.startswith(f"cannot load the plug-in {tmp_path / 'missing.so'}: ")


def test_a_scene_is_read_through_the_model_reader_and_a_hostile_one_is_refused(open_session, tmp_path):
    session = open_session()
    root = pathlib.Path(__file__).resolve().parents[2]
    assert session.read_scene(root / "resources" / "models" / "parts.obj") == ["Plate", "Box", "Cap"]
    # Each node lists the next one twice: expanded, a billion nodes.
    nodes = ",".join('{"children":[%d,%d]}' % (i + 1, i + 1) for i in range(30)) + ",{}"
    doubling = tmp_path / "doubling.gltf"
    doubling.write_text('{"asset":{"version":"2.0"},"nodes":[%s]}' % nodes)
    fifo = tmp_path / "pipe.mtl"
    os.mkfifo(fifo)
    obj = tmp_path / "fifo.obj"
    obj.write_text("mtllib pipe.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")
    for path, reason in [(doubling, "the glTF node graph expands to more than 1048576 nodes"),
                         (obj, "mtllib pipe.mtl is not a regular file"),
                         (tmp_path / "missing.obj", "no such file")]:
        with pytest.raises(ValueError) as refused:
            session.read_scene(str(path))
        assert str(refused.value).startswith(f"cannot read the scene {path}: {reason}")
    with pytest.raises(TypeError):
        session.read_scene(12)
