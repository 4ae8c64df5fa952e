"""session.repository(NAME): every repository's settings, typed, with vunhost's words."""
import pytest
import vun


@pytest.fixture
def thickness(session):
    return session.repository("Thickness")


# Each repository of the store, through its controller or the store: a typed read, a write read
# back, a save that the next session reads.
@pytest.mark.parametrize("repository, name, value, typed", [
    ("Visualization", "StaticLOD", 2.5, 2.5),
    ("Visualization", "BackgroundRGB", (10, 20, 30), (10, 20, 30)),
    ("VirtualReality", "CompassWithVR", True, True),
    ("NamedViews", "X_FirstAxis", 0.5, 0.5),
    ("Thickness", "MM", [0.5] * 55, [0.5] * 55),
    ("Linetype", "Widths", [1, 2, 3], [1, 2, 3]),  # open: a new setting, typed by its value
])
def test_a_setting_of_any_repository_is_written_typed_and_saved(open_session, repository, name, value, typed):
    first = open_session()
    r = first.repository(repository)
    assert r.name == repository
    r[name] = value
    assert r[name] == typed
    assert name in r
    r.save()
    first.close()
    assert open_session().repository(repository).get(name) == typed


def test_reals_kept_as_floats_read_as_vunhost_prints_them(thickness):
    assert thickness["MM"][:3] == [0.13, 0.25, 0.35]
    assert isinstance(thickness["Pixel"][0], int)


# A boolean takes the same words as in vunhost, on both routes.
@pytest.mark.parametrize("repository, name", [("Visualization", "HaloMode"), ("VirtualReality", "CompassWithVR")])
@pytest.mark.parametrize("word, expected", [
    ("on", True), ("yes", True), ("true", True), ("1", True), (True, True),
    ("off", False), ("no", False), ("false", False), ("0", False), (False, False),
])
def test_booleans_take_every_boolean_word(session, repository, name, word, expected):
    r = session.repository(repository)
    r[name] = not expected
    r[name] = word
    assert r[name] is expected


def test_one_value_of_a_list_is_set_alone(thickness):
    before = thickness["Pixel"]
    thickness.set("Pixel", 16, index=3)
    assert thickness["Pixel"] == before[:3] + [16] + before[4:]


# The refusals are vunhost's, in the same words; nothing is written.
@pytest.mark.parametrize("repository, call, error, words", [
    ("Thickness", lambda r: r.set("Pixel", 99, index=3), vun.Refused, "Pixel[3]: 99 is outside 1..16"),
    ("Thickness", lambda r: r.set("Pixel", 2.5, index=1), ValueError,
     "bad value for Pixel[1] (integer): expected an integer"),
    ("Thickness", lambda r: r.set("Pixel", 1, index=55), IndexError, "Pixel[55]: Pixel has 55 values, 0 to 54"),
    ("Visualization", lambda r: r.set("StaticLOD", 1, index=0), ValueError,
     "StaticLOD[0]: StaticLOD is a single value"),
    ("Visualization", lambda r: r.__setitem__("StaticLOD", 1e9), vun.Refused, "StaticLOD: 1000000000.0 is outside 0..40"),
    ("Visualization", lambda r: r.__setitem__("HaloMode", "maybe"), ValueError,
     "bad value for HaloMode (boolean): expected true/false, on/off, yes/no or 1/0"),
    ("Visualization", lambda r: r.__setitem__("BackgroundRGB", (1, 2)), ValueError,
     "bad value for BackgroundRGB (colour): expected three components R,G,B"),
    ("NamedViews", lambda r: r.__setitem__("X_FirstAxis", 2), vun.Refused, "X_FirstAxis: 2 is outside -1..1"),
    ("NamedViews", lambda r: r.__setitem__("X_FirstAxis", None), TypeError, "NoneType"),
    ("NamedViews", lambda r: r.get("Nope"), KeyError, "unknown setting Nope of the NamedViews repository"),
])
def test_a_refusal_is_in_vunhosts_words_and_writes_nothing(session, dirs, repository, call, error, words):
    r = session.repository(repository)
    before = {name: r[name] for name in r.names()}
    with pytest.raises(error) as raised:
        call(r)
    assert words in str(raised.value)
    assert "0x8" not in str(raised.value)
    assert {name: r[name] for name in r.names()} == before
    r.save()
    assert dirs.user_file(repository) == ""


def test_an_unknown_repository_is_refused_with_the_list_to_look_at(session):
    with pytest.raises(KeyError, match="unknown repository Nowhere.*vunhost settings repositories"):
        session.repository("Nowhere")


def test_a_locked_setting_refuses_a_write_and_a_reset(open_session):
    with pytest.raises(vun.Refused, match="locks change only in an administrator session"):
        open_session().repository("NamedViews").lock("Z_FirstAxis")
    admin = open_session(admin=True).repository("NamedViews")
    admin["Z_FirstAxis"] = 0.25
    admin.lock("Z_FirstAxis")
    admin.save()
    r = open_session().repository("NamedViews")
    with pytest.raises(vun.Refused, match="Z_FirstAxis: locked by the administrator") as refused:
        r["Z_FirstAxis"] = 0.5
    assert refused.value.hresult == vun.E_ACCESSDENIED
    with pytest.raises(vun.Refused, match="locked by the administrator; nothing is reset"):
        r.reset("X_FirstAxis", "Z_FirstAxis")
    assert r.info("Z_FirstAxis")[1].startswith("Locked")


def test_reset_gives_the_administrator_value(thickness):
    before = thickness["Pixel"]
    thickness.set("Pixel", 16, index=0)
    thickness.reset("Pixel")
    assert thickness["Pixel"] == before


def test_a_closed_session_closes_its_repositories(session, thickness):
    session.close()
    with pytest.raises(RuntimeError, match="closed"):
        thickness["Pixel"]
