#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader sees of the real program, through AT-SPI.

Run inside a D-Bus session and on an X display (screen_reader_test.sh makes
both). Turns accessibility on as a screen reader does, starts PROGRAM under a
Chinese locale, and checks that the window's two boxes and its button carry
their own names and descriptions in that locale's language, as the program's
translation (TRANSLATIONS) has them, and that Qt's own texts (the input box's
context menu) come in that language too. Prints the accessible tree.
Usage: screen_reader_view.py PROGRAM TRANSLATIONS.po
"""
import os
import subprocess
import sys
import time

import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, Gio, GLib  # noqa: E402

ENGLISH = {  # role: {name: description}, as the program's source gives them
    'text': {
        'Input': 'Simplified Chinese text to convert',
        'Output': "The converted text: Big5 bytes read in the locale's code page",
    },
    'push button': {'Convert': "Converts the input box's text into the output box"},
}
ENGLISH_MENU = {'Undo', 'Redo', 'Cut', 'Copy', 'Paste', 'Delete', 'Select All'}


def turn_accessibility_on():
    """What a screen reader does at start: tells applications through the bus."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    for prop in ('IsEnabled', 'ScreenReaderEnabled'):
        bus.call_sync('org.a11y.Bus', '/org/a11y/bus', 'org.freedesktop.DBus.Properties', 'Set',
                      GLib.Variant('(ssv)', ('org.a11y.Status', prop, GLib.Variant('b', True))),
                      None, Gio.DBusCallFlags.NONE, 5000, None)


def wait_for(find, what, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f'screen reader view: {what} did not appear')


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    out.append((depth, node))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1, out)
    return out


def show(nodes):
    for depth, node in nodes:
        print(f'{"  " * depth}[{node.get_role_name()}] "{node.get_name()}"'
              f' - "{node.get_description()}"')


def translations(po_file):
    """msgid to msgstr, for the one-line entries the program's files hold."""
    entries, msgid = {}, None
    with open(po_file, encoding='utf-8') as po:
        for line in po:
            if line.startswith('msgid "'):
                msgid = line[7:].rstrip()[:-1]
            elif line.startswith('msgstr "') and msgid:
                entries[msgid] = line[8:].rstrip()[:-1]
    return entries


def main():
    program = sys.argv[1]
    translated = translations(sys.argv[2])
    expected = {role: {translated[name]: translated[description]
                       for name, description in texts.items()}
                for role, texts in ENGLISH.items()}
    turn_accessibility_on()
    env = dict(os.environ, LC_ALL='zh_TW.UTF-8')
    child = subprocess.Popen([program], env=env)
    try:
        app = wait_for(lambda: application(child.pid), 'the program')
        frame = wait_for(lambda: next((n for _, n in walk(app) if n.get_name() == 'Frm_Zorvane'),
                                      None), 'the window "Frm_Zorvane"')
        nodes = walk(frame)
        show(nodes)
        failures = []
        for role, wanted in expected.items():
            seen = {n.get_name(): n.get_description() for _, n in nodes
                    if n.get_role_name() == role}
            if seen != wanted:
                failures.append(f'{role}: expected {wanted}, seen {seen}')

        # Qt's own texts: the input box's context menu, opened as a user does. A
        # popup is no child of the application; screen readers learn of it from
        # its event, as here.
        menus = []
        listener = Atspi.EventListener.new(
            lambda event: menus.append(event.source)
            if event.source.get_role_name() == 'popup menu' else None)
        listener.register('object:state-changed:showing')
        boxes = [n.get_extents(Atspi.CoordType.SCREEN) for _, n in nodes
                 if n.get_role_name() == 'text']
        extents = min(boxes, key=lambda e: e.y)  # the upper box is the input box
        subprocess.run(['xdotool', 'mousemove', str(extents.x + extents.width // 2),
                        str(extents.y + extents.height // 2), 'click', '3'], check=True)
        context = GLib.MainContext.default()

        def menu():
            while context.iteration(False):
                pass
            return menus[0] if menus else None

        items = walk(wait_for(menu, 'the context menu'))
        names = [n.get_name().split('\t')[0] for _, n in items
                 if n.get_role_name() == 'menu item' and n.get_name()]
        print('context menu:', ' | '.join(names))
        english = [n for n in names if n.replace('&', '') in ENGLISH_MENU]
        if english or not names:
            failures.append(f'context menu not translated: {names}')
        for failure in failures:
            print('screen reader view:', failure)
        sys.exit(1 if failures else 0)
    finally:
        child.terminate()
        child.wait(10)


if __name__ == '__main__':
    main()
