#!/usr/bin/env python3
"""Sorts the allocations of a traced benchmark run by the code that made them.

    GRAVELMOOR_ALLOCATION_TRACE=/tmp/allocs.txt build/bench/bench_MainSceneFrame \
        --benchmark_filter=AllocationsPer1000FramesFlowing
    tools/allocation-sites.py /tmp/allocs.txt build/bench/bench_MainSceneFrame [--depth N] [--top N]

Each stack is named by its first N frames of the game's own code (the program's frames, past the
allocator and the standard library's templates); the output lists those names with how many
allocations each made, most first.
"""

import argparse
import collections
import re
import subprocess
import sys

FRAME = re.compile(r"^(?P<module>[^(\[]*)\((?P<symbol>[^)+]*)\+(?P<offset>0x[0-9a-f]+)\) ?\[(?P<address>0x[0-9a-f]+)\]")
# Frames that say nothing about who asked for the memory.
NOISE = re.compile(r"^(operator new|.*TraceAllocation|std::|__gnu_cxx::|__gmp|void std::|.*\bstd::__)")


def read_stacks(path):
    stacks, current = [], None
    with open(path, errors="replace") as trace:
        for line in trace:
            line = line.rstrip("\n")
            if line == "@":
                current = []
                stacks.append(current)
            elif current is not None:
                current.append(line)
    return stacks


def resolve_program_frames(stacks, program):
    """Function and line of every frame inside the program, by its offset in the file."""
    offsets = set()
    for stack in stacks:
        for line in stack:
            match = FRAME.match(line)
            if match and match.group("module").endswith(program.split("/")[-1]) and not match.group("symbol"):
                offsets.add(int(match.group("offset"), 16))
    ordered = sorted(offsets)
    # One before the return address: the call itself, not the line after it.
    query = "\n".join(hex(offset - 1) for offset in ordered)
    output = subprocess.run(["addr2line", "-a", "-f", "-i", "-C", "-e", program], input=query,
                            capture_output=True, text=True, check=True).stdout.splitlines()
    # Per address: its "0x..." line, then function and place pairs, innermost inlined call first.
    names, current = {}, None
    lines = iter(output)
    for line in lines:
        if line.startswith("0x"):
            current = int(line, 16) + 1
            names[current] = []
        else:
            names[current].append((line, next(lines).split("/")[-1]))
    return names


def describe(stack, names, program, depth):
    parts = []
    for line in stack:
        match = FRAME.match(line)
        if not match:
            continue
        if match.group("symbol") or not match.group("module").endswith(program.split("/")[-1]):
            continue
        for function, place in names.get(int(match.group("offset"), 16), [("?", "?")]):
            if NOISE.match(function):
                continue
            parts.append(f"{function} ({place})")
            if len(parts) == depth:
                return "\n    <- ".join(parts)
    return "\n    <- ".join(parts) if parts else "(no frame of the program)"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("trace")
    parser.add_argument("program")
    parser.add_argument("--depth", type=int, default=4)
    parser.add_argument("--top", type=int, default=40)
    parser.add_argument("--only", metavar="REGEX", help="keep only the stacks with a frame that matches")
    parser.add_argument("--except", dest="exclude", metavar="REGEX",
                        help="leave out the stacks with a frame of the program that matches (e.g. SavePlayer)")
    arguments = parser.parse_args()
    stacks = read_stacks(arguments.trace)
    names = resolve_program_frames(stacks, arguments.program)
    if arguments.only:
        stacks = [stack for stack in stacks if re.search(arguments.only, describe(stack, names, arguments.program, 1000))]
    if arguments.exclude:
        describe_all = len(stacks)
        stacks = [stack for stack in stacks
                  if not re.search(arguments.exclude, describe(stack, names, arguments.program, 1000))]
        print(f"{describe_all - len(stacks)} allocations under {arguments.exclude!r} left out")
    sites = collections.Counter(describe(stack, names, arguments.program, arguments.depth) for stack in stacks)
    print(f"{len(stacks)} allocations")
    for site, count in sites.most_common(arguments.top):
        print(f"{count:8d}  {site}")


if __name__ == "__main__":
    sys.exit(main())
