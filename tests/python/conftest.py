"""Sessions of the vun module on settings directories of their own."""
import pathlib

import pytest
import vun


class Dirs:
    def __init__(self, root):
        self.user = root / "user"
        self.admin = root / "admin"
        self.user.mkdir()
        self.admin.mkdir()

    def admin_file(self, repository, text):
        (self.admin / f"{repository}.toml").write_text(text)

    def user_file(self, repository):
        path = self.user / f"{repository}.toml"
        return path.read_text() if path.exists() else ""


@pytest.fixture
def dirs(tmp_path):
    return Dirs(tmp_path)


@pytest.fixture
def open_session(dirs):
    """Opens a session on the test's directories; each is closed at the end of the test."""
    opened = []

    def open_one(admin=False, look=2):
        s = vun.Session(user_settings=dirs.user, admin_settings=dirs.admin, admin=admin, look=look)
        opened.append(s)
        return s

    yield open_one
    for s in opened:
        s.close()


@pytest.fixture
def session(open_session):
    return open_session()


@pytest.fixture
def viz(session):
    return session.controller("visualization")
