#!/usr/bin/env python3
"""The editor's first start chooses the system's language by itself: started on fresh settings
with a German locale (LANG and LC_ALL de_DE.UTF-8) on an X server of its own, its main window reads
German (the menu titles and the main program's tab, read back from its picture by tesseract) and it
keeps "language=de" in its settings file; with an English locale it reads English and keeps
"language=en". The marker generator beside it starts in German with the German locale too. The
pictures go to the artefact folder.

Arguments: the program vantel2, the example project, the artefact folder. Exits 77 (a skip) when
a tool it needs is missing."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

import xserver

# Tesseract's OpenMP threads spin while they wait for each other; beside a busy test run a small
# picture then takes minutes. One thread reads it at once.
os.environ["OMP_THREAD_LIMIT"] = "1"

PROGRAM, EXAMPLE, ARTEFACTS = [os.path.abspath(a) for a in sys.argv[1:4]]
SETTINGS = os.path.join(".config", "TYK GmbH", "Rovalo View 4.conf")

for needed in ("Xvfb", "xdotool", "import", "tesseract"):
    if shutil.which(needed) is None:
        print("%s is not installed: skipped" % needed)
        sys.exit(77)

# (locale, words the window shows, words it must not show, the stored language)
CASES = [("de_DE.UTF-8", ["Bearbeiten", "Ansicht", "Fenster", "Hilfe", "Hauptprogramm"],
          ["Edit", "View", "Window", "Help", "Main program"], "de"),
         ("en_US.UTF-8", ["Edit", "View", "Window", "Help", "Main program"],
          ["Bearbeiten", "Ansicht", "Fenster", "Hilfe", "Hauptprogramm"], "en")]

failures = []
work = tempfile.mkdtemp(prefix="vantel2_first_start_")
os.makedirs(ARTEFACTS, exist_ok=True)
xvfb, display = xserver.start()
try:
    if xvfb is None:
        failures.append("Xvfb did not start")
    for locale, shown, absent, stored in CASES if xvfb else []:
        name = locale.split(".")[0]
        home = os.path.join(work, "home-" + name)
        os.makedirs(os.path.join(home, ".config"))
        project = os.path.join(work, "lesson-%s.vtpx" % name)
        shutil.copyfile(EXAMPLE, project)
        env = dict(os.environ)
        env.update({"DISPLAY": display, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "QT_QPA_PLATFORM": "xcb", "LANG": locale, "LC_ALL": locale, "QT_NO_GLIB": "1"})
        env.pop("LANGUAGE", None)
        env.pop("WAYLAND_DISPLAY", None)
        output = os.path.join(ARTEFACTS, "first_start_%s.log" % name)
        with open(output, "w") as log:
            program = subprocess.Popen([PROGRAM, project], env=env, stdout=log, stderr=subprocess.STDOUT)
            picture = os.path.join(ARTEFACTS, "first_start_%s.png" % name)
            try:
                title = "^%s - " % re.escape(os.path.basename(project))
                window = xserver.wait_until("the main window (%s)" % locale,
                                            lambda: (xserver.visible_windows(env, title) or [None])[0], 90,
                                            lambda message: (_ for _ in ()).throw(RuntimeError(message)))
                # Its texts drawn: the picture reads the main program's tab.
                def read():
                    xserver.tool(env, "import", "-window", window, picture)
                    large = picture[:-4] + "_large.png"
                    xserver.tool(env, "convert", picture, "-resize", "200%", "-bordercolor", "white",
                                 "-border", "40", large)
                    text = subprocess.run(["tesseract", large, "stdout", "-l", "deu+eng"],
                                          capture_output=True, text=True).stdout
                    os.remove(large)
                    return text if shown[-1] in text else None
                try:
                    text = xserver.wait_until("the window's texts (%s)" % locale, read, 30,
                                              lambda message: (_ for _ in ()).throw(RuntimeError(message)))
                except RuntimeError:
                    text = subprocess.run(["tesseract", picture, "stdout", "-l", "deu+eng"],
                                          capture_output=True, text=True).stdout
                with open(picture[:-4] + ".txt", "w") as kept:
                    kept.write(text)
                for word in shown:
                    if not re.search(r"(?<!\w)%s(?!\w)" % re.escape(word), text):
                        failures.append("%s: \"%s\" not read in the main window (see %s)" % (locale, word, picture))
                for word in absent:
                    if re.search(r"(?<!\w)%s(?!\w)" % re.escape(word), text):
                        failures.append("%s: \"%s\" read in the main window (see %s)" % (locale, word, picture))
                # Quit as the user does (Ctrl+Q), so that the settings are written.
                xserver.tool(env, "xdotool", "windowfocus", "--sync", window, check=False)
                xserver.wait_until("the window to take the focus",
                                   lambda: xserver.tool(env, "xdotool", "getwindowfocus",
                                                        check=False).stdout.strip() == window, 30,
                                   lambda message: (_ for _ in ()).throw(RuntimeError(message)))
                xserver.tool(env, "xdotool", "key", "ctrl+q", check=False)
                try:
                    program.wait(60)
                except subprocess.TimeoutExpired:
                    failures.append("%s: Ctrl+Q did not end the editor" % locale)
            except RuntimeError as error:
                xserver.tool(env, "import", "-window", "root", picture, check=False)
                failures.append("%s: %s (output in %s)" % (locale, error, output))
            xserver.stop(program)
        settings = os.path.join(home, SETTINGS)
        text = open(settings, errors="replace").read() if os.path.isfile(settings) else ""
        if not re.search(r"^language=%s$" % stored, text, re.MULTILINE):
            failures.append("%s: \"language=%s\" not kept in %s" % (locale, stored, settings))
    # The marker generator beside the editor starts in the system's language too.
    marker = os.path.join(os.path.dirname(PROGRAM), "markerprint")
    if xvfb and os.access(marker, os.X_OK):
        home = os.path.join(work, "home-markerprint")
        os.makedirs(os.path.join(home, ".config"))
        env = dict(os.environ)
        env.update({"DISPLAY": display, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "QT_QPA_PLATFORM": "xcb", "LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8", "QT_NO_GLIB": "1"})
        env.pop("LANGUAGE", None)
        picture = os.path.join(ARTEFACTS, "first_start_markerprint_de_DE.png")
        with open(os.path.join(ARTEFACTS, "first_start_markerprint_de_DE.log"), "w") as log:
            program = subprocess.Popen([marker], env=env, stdout=log, stderr=subprocess.STDOUT)
            try:
                window = xserver.wait_until("the marker generator's window",
                                            lambda: (xserver.visible_windows(env, "Marker") or [None])[0], 60,
                                            lambda message: (_ for _ in ()).throw(RuntimeError(message)))

                def read_marker():
                    xserver.tool(env, "import", "-window", window, picture)
                    large = picture[:-4] + "_large.png"
                    xserver.tool(env, "convert", picture, "-resize", "200%", "-bordercolor", "white",
                                 "-border", "40", large)
                    text = subprocess.run(["tesseract", large, "stdout", "-l", "deu+eng"],
                                          capture_output=True, text=True).stdout
                    os.remove(large)
                    return text if "Marker" in text else None
                text = xserver.wait_until("the marker generator's texts", read_marker, 30,
                                          lambda message: (_ for _ in ()).throw(RuntimeError(message)))
                with open(picture[:-4] + ".txt", "w") as kept:
                    kept.write(text)
                for word in ("Auswahl der Marker", "Verfügbare Marker"):
                    if word not in text:
                        failures.append("markerprint: \"%s\" not read (see %s)" % (word, picture))
                for word in ("Marker selection", "Available markers"):
                    if word in text:
                        failures.append("markerprint: \"%s\" read (see %s)" % (word, picture))
            except RuntimeError as error:
                failures.append("markerprint: %s" % error)
            xserver.stop(program)
finally:
    if xvfb is not None:
        xvfb.terminate()
        xvfb.wait()
    shutil.rmtree(work, ignore_errors=True)

for failure in failures:
    print("FAIL: " + failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("OK: the first start chooses the system's language")
