#!/usr/bin/env python3
"""Fails when the build uses a Debian package that scripts/install-deps does
not install: every package configuration CMake found and every system library
the build links must belong to a listed package or to the hard-dependency
closure of the listed packages (recommended packages are never installed).

Usage: check_dependencies.py <build folder> <install-deps script>
"""
import glob
import os
import re
import shlex
import subprocess
import sys

LIBRARY_FOLDERS = ["/usr/lib/x86_64-linux-gnu", "/lib/x86_64-linux-gnu", "/usr/lib", "/lib"]


def listed_packages(install_deps):
    text = open(install_deps, encoding="utf-8").read()
    match = re.search(r"packages=\((.*?)\)", text, re.S)
    if not match:
        sys.exit(f"no packages=( ... ) list in {install_deps}")
    return [word for word in match.group(1).split() if not word.startswith("#")]


def dependency_closure(packages):
    command = ["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests", "--no-conflicts",
               "--no-breaks", "--no-replaces", "--no-enhances"] + packages
    output = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    closure = set()
    for line in output.splitlines():
        name = line.strip()
        if not name:
            continue
        if not line[0].isspace() or ":" not in name:
            # Package lines and the providers listed under a virtual package.
            closure.add(name.strip("<>").split(":")[0])
        else:
            closure.add(name.split(":", 1)[1].strip().strip("<>").split(":")[0])
    return closure


def package_configurations(cache_file):
    """The *Config.cmake (or *-config.cmake) file of every <Name>_DIR entry."""
    files = []
    for line in open(cache_file, encoding="utf-8"):
        match = re.match(r"([A-Za-z0-9_.+-]+)_DIR:PATH=(/.+)$", line.strip())
        if not match:
            continue
        name, folder = match.groups()
        for candidate in (f"{name}Config.cmake", f"{name.lower()}-config.cmake"):
            path = os.path.join(folder, candidate)
            if os.path.isfile(path):
                files.append(path)
                break
    return files


def link_lines(build_folder):
    ninja = os.path.join(build_folder, "build.ninja")
    if os.path.isfile(ninja):
        for line in open(ninja, encoding="utf-8"):
            if line.strip().startswith("LINK_LIBRARIES ="):
                yield line.split("=", 1)[1]
    for link in glob.glob(os.path.join(build_folder, "**", "link.txt"), recursive=True):
        yield open(link, encoding="utf-8").read()


def find_library(name):
    for folder in LIBRARY_FOLDERS:
        for suffix in (".so", ".a"):
            path = os.path.join(folder, f"lib{name}{suffix}")
            if os.path.exists(path):
                return path
    return None


def linked_system_libraries(build_folder):
    libraries = set()
    for line in link_lines(build_folder):
        for word in shlex.split(line):
            if word.startswith("-l") and len(word) > 2:
                path = find_library(word[2:])
                if path:
                    libraries.add(path)
            elif word.startswith("/") and not word.startswith(os.path.abspath(build_folder)) and \
                    re.search(r"\.(so|a)(\.\d+)*$", word):
                libraries.add(word)
    return sorted(libraries)


def owning_package(path):
    candidates = [path, os.path.realpath(path)]
    # Merged /usr: the package may name the file under /lib or /usr/lib.
    for p in list(candidates):
        if p.startswith("/usr/lib/"):
            candidates.append(p[len("/usr"):])
        elif p.startswith("/lib/"):
            candidates.append("/usr" + p)
    for candidate in candidates:
        result = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True)
        for line in result.stdout.splitlines():
            if line.startswith("diversion by"):
                continue
            owners = line.split(": ", 1)[0]
            return owners.split(", ")[0].split(":")[0]
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build_folder, install_deps = sys.argv[1], sys.argv[2]
    listed = listed_packages(install_deps)
    closure = dependency_closure(listed) | set(listed)
    used = package_configurations(os.path.join(build_folder, "CMakeCache.txt")) + \
        linked_system_libraries(build_folder)
    missing = {}
    unowned = []
    for path in used:
        package = owning_package(path)
        if package is None:
            unowned.append(path)
        elif package not in closure:
            missing.setdefault(package, []).append(path)
    for package, paths in sorted(missing.items()):
        print(f"Package {package} is used by the build but not installed by {install_deps} "
              f"(nor by a hard dependency of a listed package): {', '.join(paths)}")
    for path in unowned:
        print(f"No Debian package owns {path}")
    print(f"Checked {len(used)} configuration files and libraries against {len(closure)} packages.")
    return 1 if missing or unowned else 0


if __name__ == "__main__":
    sys.exit(main())
