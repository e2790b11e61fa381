// Every process of the machine, read from /proc: the benchmarks find the program's tree in it.
import { readFileSync, readdirSync } from 'node:fs';

// One entry a process: its id, its parent's, its start time in clock ticks after boot, and the
// program it runs. A process that ends while being read is left out.
export function processes() {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map((pid) => {
      try {
        const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        return { pid: Number(pid), ppid: Number(fields[1]), start: Number(fields[19]), exe: readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0] };
      } catch {
        return null;
      }
    })
    .filter(Boolean);
}

// The newest program started from `binary`, and every process below it; empty when none runs.
export function programTree(binary) {
  const all = processes();
  const root = all.filter((p) => p.exe === binary).sort((a, b) => b.start - a.start)[0];
  if (!root) return [];
  const tree = [root];
  for (let i = 0; i < tree.length; i += 1) tree.push(...all.filter((p) => p.ppid === tree[i].pid));
  return tree;
}
