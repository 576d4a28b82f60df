#!/usr/bin/env python3
"""Writes the large and pathological QSP sources of the compile benchmark into a folder."""
import os
import sys


def unary_not(n):
    return "procedure Main;\nvar B: Boolean;\nbegin\n  B := " + "not " * n + "True;\nend;\n"


def unary_minus(n):
    return "procedure Main;\nvar I: Integer;\nbegin\n  I := " + "- " * n + "1;\nend;\n"


def case_branches(n):
    body = "".join("    %d: J := %d;\n" % (k, 2 * k) for k in range(n))
    return ("procedure Main;\nvar I, J: Integer;\nbegin\n  I := %d;\n  case I of\n%s  else J := -1;\n  end;\n"
            "  ShowMessage(IntToStr(J));\nend;\n" % (n - 1, body))


def else_if_chain(n):
    chain = "  if I = 0 then J := 0\n" + "".join("  else if I = %d then J := %d\n" % (k, 3 * k) for k in range(1, n))
    return ("procedure Main;\nvar I, J: Integer;\nbegin\n  I := %d;\n%s  else J := -1;\n"
            "  ShowMessage(IntToStr(J));\nend;\n" % (n - 1, chain))


def statements(n):
    body = "".join("  I := I + %d;\n" % (k % 7) for k in range(n))
    return "procedure Main;\nvar I: Integer;\nbegin\n  I := 0;\n%s  ShowMessage(IntToStr(I));\nend;\n" % body


def declarations(n):
    names = "".join("  V%d: Integer;\n" % k for k in range(n))
    return "procedure Main;\nvar\n%sbegin\n  V0 := 1;\n  ShowMessage(IntToStr(V0));\nend;\n" % names


def procedures(n):
    text = "".join("procedure P%d;\nbegin\nend;\n\n" % k for k in range(n))
    return text + "procedure Main;\nbegin\n  P0;\n  P%d;\n  ShowMessage('ok');\nend;\n" % (n - 1)


def report_code(size):
    """Procedures of report code (declarations, conditions, loops, strings, comments) up to `size` bytes."""
    parts = []
    total = 0
    n = 0
    while total < size:
        lines = ["{ Totals of shelf %d }" % n,
                 "function Shelf%d(Bottles: Integer; Name: String): Integer;" % n,
                 "var", "  Total, Index: Integer;", "  Label: String;", "begin", "  Total := 0;"]
        for k in range(40):
            lines += ["  if Bottles > %d then" % k, "    Total := Total + Bottles * %d - %d" % (k, k),
                      "  else", "    Label := Name + ' shelf %d';" % k]
        lines += ["  for Index := 1 to 3 do", "    Total := Total + Index;",
                  "  Result := Total + Length(Label);", "end;", "", ""]
        part = "\n".join(lines)
        parts.append(part)
        total += len(part)
        n += 1
    parts.append("procedure Main;\nbegin\n  ShowMessage(IntToStr(Shelf0(2, 'a') + Shelf%d(1, 'b')));\nend;\n" % (n - 1))
    return "".join(parts)


def one_program(size):
    """One procedure whose body alone is about `size` bytes."""
    statement = "  if Total > 100 then\n    Total := Total - 7 * Index\n  else\n    Label := Label + 'x';\n"
    count = size // len(statement)
    return ("procedure Main;\nvar\n  Total, Index: Integer;\n  Label: String;\nbegin\n  Total := 0;\n  Index := 1;\n"
            + statement * count + "  ShowMessage(IntToStr(Total));\nend;\n")


SOURCES = {
    "unary-not-150000": lambda: unary_not(150000),
    "unary-minus-40000": lambda: unary_minus(40000),
    "case-300": lambda: case_branches(300),
    "else-if-300": lambda: else_if_chain(300),
    "statements-80000": lambda: statements(80000),
    "declarations-40000": lambda: declarations(40000),
    "procedures-10000": lambda: procedures(10000),
    "report-code-10mb": lambda: report_code(10 * 1024 * 1024),
    "one-program-10mb": lambda: one_program(10 * 1024 * 1024),
}

if __name__ == "__main__":
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in SOURCES.items():
        with open(os.path.join(folder, name + ".qsp"), "w") as out:
            out.write(make())
