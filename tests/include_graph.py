#!/usr/bin/env python3
"""The include graph of the source tree: no cycles, layers that point down.

A piece is a header and the source of the same name (core/plan.h with
core/plan.cpp); piece A uses piece B when a file of A includes a file of B
("core/plan.h", from the tree's root, or a name beside the including file).
Fails, naming what it found, when

  - pieces use each other in a cycle (A -> B -> ... -> A), or
  - a file of one layer includes a file of a layer above it: the layers are
    the folders the top-level CMakeLists.txt adds, lower layers first; the
    folders of tests, benchmarks and fuzz targets, and the build's own
    generated headers, stand outside that order.

Usage: include_graph.py [ROOT]   (default: the tree this script is in)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCES = ('.h', '.hpp', '.cpp', '.cc', '.rc')
OUTSIDE = ('tests', 'bench', 'fuzz', 'build')


def layers(root):
    """The layer folders, lower first, as the top-level CMakeLists.txt adds them."""
    text = open(os.path.join(root, 'CMakeLists.txt'), encoding='utf-8').read()
    for match in re.finditer(r'foreach\(dir ([^)]*)\)\s*add_subdirectory', text):
        folders = match.group(1).split()
        if 'core' in folders:
            return folders
    sys.exit('include_graph: no list of layers in CMakeLists.txt')


def files(root):
    for folder, dirs, names in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = [d for d in dirs if not d.startswith('.') and not (rel == '.' and d == 'build')]
        for name in names:
            if name.endswith(SOURCES):
                yield os.path.normpath(os.path.join(rel, name))


def piece(path):
    return os.path.splitext(path)[0]


def layer_of(path, order):
    best = None
    for i, folder in enumerate(order):
        if path.startswith(folder + '/') and (best is None or len(folder) > len(order[best])):
            best = i
    return best


def strongly_connected(graph):
    """Tarjan's components of more than one piece (or a piece using itself)."""
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    order = layers(root)
    tree = set(files(root))
    graph = {}
    downward = []
    for path in sorted(tree):
        text = open(os.path.join(root, path), encoding='utf-8', errors='replace').read()
        for name in INCLUDE.findall(text):
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
            target = name if name in tree else beside if beside in tree else None
            if target is None:
                continue  # a system header or one the build generates
            if piece(target) != piece(path):
                graph.setdefault(piece(path), set()).add(piece(target))
            if path.split('/')[0] in OUTSIDE:
                continue
            mine, theirs = layer_of(path, order), layer_of(target, order)
            if mine is not None and theirs is not None and theirs > mine:
                downward.append(f'{path} includes {target}: {order[theirs]} is above {order[mine]}')
    cycles = strongly_connected(graph)
    for component in cycles:
        members = set(component)
        edges = [f'{a} -> {b}' for a in component for b in sorted(graph.get(a, ())) if b in members]
        print('include_graph: pieces that use each other: ' + ', '.join(component))
        for edge in edges:
            print('    ' + edge)
    for line in downward:
        print('include_graph: ' + line)
    pieces = len({piece(p) for p in tree})
    uses = sum(len(v) for v in graph.values())
    print(f'include_graph: {pieces} pieces, {uses} uses, {len(cycles)} cycles, '
          f'{len(downward)} includes of a higher layer; layers: {" < ".join(order)}')
    return 1 if cycles or downward else 0


if __name__ == '__main__':
    sys.exit(main())
