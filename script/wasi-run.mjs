// Runs a WebAssembly module built for wasm32-wasi (script/cross wasm) under
// Node's WASI, with this process's standard input, output and error, its
// arguments after the module's path, and its exit status.
//   node script/wasi-run.mjs MODULE.wasm [ARG...]
import { readFile } from 'node:fs/promises';
import { argv, env, exit } from 'node:process';
import { WASI } from 'node:wasi';

const [module, ...args] = argv.slice(2);
if (!module) {
    process.stderr.write('usage: node script/wasi-run.mjs MODULE.wasm [ARG...]\n');
    exit(2);
}
const wasi = new WASI({ version: 'preview1', args: [module, ...args], env, returnOnExit: true });
const compiled = await WebAssembly.compile(await readFile(module));
const instance = await WebAssembly.instantiate(compiled, wasi.getImportObject());
exit(wasi.start(instance));
