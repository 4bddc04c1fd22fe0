"""Rewriting parts of a hand-written scene file (content/scenes/*.json, comments kept): finds an
object, a component or a run of sibling objects by their braces and writes new JSON in their
place at the same indent, leaving every other line as it was."""

import json
import re


def _indented(value, indent):
    return json.dumps(value, indent=2).replace("\n", "\n" + indent)


class SceneText:
    def __init__(self, file, text, dump=None):
        self.file = file    # for messages: "content/scenes/garage.json"
        self.text = text
        # How a value is written, given its indent: dump(value, indent) (scene_json.dump's
        # compact lines, or JSON's two-space layout by default).
        self.dump = dump or _indented
        self.compact = dump is not None

    def braces(self, start, what):
        """Where the braces opening at `start` close, for `what` (for messages)."""
        depth, in_string, escaped = 0, False, False
        for end in range(start, len(self.text)):
            c = self.text[end]
            if in_string:
                if escaped:
                    escaped = False
                elif c == "\\":
                    escaped = True
                elif c == '"':
                    in_string = False
            elif c == '"':
                in_string = True
            elif c == "{":
                depth += 1
            elif c == "}":
                depth -= 1
                if depth == 0:
                    return start, end + 1
        raise ValueError(f"{what} in {self.file} is not closed")

    def _around(self, pattern, what, after=0):
        found = re.search(pattern, self.text[after:])
        if not found:
            raise ValueError(f"{self.file} has no {what}")
        return self.braces(self.text.rfind("{", 0, after + found.start()), what)

    def object(self, name, after=0):
        """Where the first object named `name` (past `after`) starts and ends."""
        return self._around(r'"name": "%s"' % re.escape(name), f'object "{name}"', after)

    def component(self, type_name, after=0):
        """Where the first `type_name` component (past `after`) starts and ends."""
        return self._around(r'"type": "%s"' % re.escape(type_name), f"{type_name} component",
                            after)

    def run(self, pattern, what, within):
        """Where the run of sibling objects whose names match `pattern` starts and ends inside
        the span `within`: from the first one's brace to the last one's."""
        start, end = within
        names = [m for m in re.finditer(r'"name": "%s"' % pattern, self.text[start:end])]
        if not names:
            raise ValueError(f"{self.file} has no {what}")
        first = self.text.rfind("{", 0, start + names[0].start())
        last = self.braces(self.text.rfind("{", 0, start + names[-1].start()), what)
        return first, last[1]

    def replace(self, span, values):
        """Writes `values`, one after the other, over `span` at its indent."""
        start, end = span
        indent = " " * (start - self.text.rfind("\n", 0, start) - 1)
        written = (",\n" + indent).join(self.dump(value, indent) for value in values)
        self.text = self.text[:start] + written + self.text[end:]

    def set_field(self, component_span, field, value):
        """Sets the list or number `field` in the component at `component_span`."""
        start, end = component_span
        found = re.compile(r'"%s": (\[[^\]]*\]|[-0-9.]+)' % field).search(self.text, start, end)
        if not found:
            raise ValueError(f"the {self.file} component at {start} has no \"{field}\"")
        indent = " " * (found.start() - self.text.rfind("\n", 0, found.start()) - 1)
        line = f'"{field}": {self.dump(value, indent) if self.compact else json.dumps(value)}'
        self.text = self.text[:found.start()] + line + self.text[found.end():]
