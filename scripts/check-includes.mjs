// Runs each C++ compile command of a compile_commands.json as a syntax-only check, `jobs` at a
// time, and reports the files that do not compile on their own.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';

const [database, jobsText] = process.argv.slice(2);
const jobs = Math.max(1, Number(jobsText) || 1);
// Generated sources and what only shapes the object file (its name, its dependency file, the
// sanitizers' instrumentation) are left out.
const entries = JSON.parse(readFileSync(database, 'utf8')).filter(
  (entry) => entry.file.endsWith('.cpp') && !entry.file.includes('/generated/'),
);

function syntaxOnly(command) {
  const words = command.match(/(?:[^\s"']+|"(?:\\.|[^"])*"|'[^']*')+/g);
  const kept = [];
  for (let i = 0; i < words.length; i++) {
    const word = words[i];
    if (word === '-o' || word === '-MF' || word === '-MT') i++;
    else if (word !== '-MD' && !word.startsWith('-fsanitize')) kept.push(word);
  }
  return [...kept, '-fsyntax-only'].join(' ');
}

const failed = [];
let next = 0;
async function worker() {
  while (next < entries.length) {
    const entry = entries[next++];
    const output = await new Promise((resolve) => {
      const child = spawn('/bin/sh', ['-c', syntaxOnly(entry.command)], { cwd: entry.directory });
      let text = '';
      child.stdout.on('data', (chunk) => (text += chunk));
      child.stderr.on('data', (chunk) => (text += chunk));
      child.on('close', (code) => resolve(code === 0 ? null : text));
    });
    if (output !== null) {
      failed.push(entry.file);
      process.stdout.write(`-- ${entry.file} does not compile on its own:\n${output}\n`);
    }
  }
}
await Promise.all(Array.from({ length: jobs }, worker));
if (failed.length) {
  console.log(`${failed.length} of ${entries.length} files do not compile on their own`);
  process.exit(1);
}
console.log(`${entries.length} files compile on their own`);
