// The h2oprops WebAssembly module in JavaScript: loads h2oprops.wasm with the
// few system calls it imports, and offers its entries as functions on strings
// and typed arrays. Runs in a browser and in Node alike; nothing is fetched
// but the module itself.

// WASI preview 1 error numbers the library can be told.
const ERRNO_SUCCESS = 0;
const ERRNO_BADF = 8;

// The system interface the module imports. The library reads no file, no
// clock and no environment; its C library still links the calls that its
// start-up and its streams may make, so each is answered as on a machine with
// an empty environment and nothing open but a standard output that the
// console shows.
function systemInterface(memory) {
  const view = () => new DataView(memory().buffer);
  const pending = { 1: "", 2: "" };
  return {
    environ_sizes_get(countAt, sizeAt) {
      view().setUint32(countAt, 0, true);
      view().setUint32(sizeAt, 0, true);
      return ERRNO_SUCCESS;
    },
    environ_get() {
      return ERRNO_SUCCESS;
    },
    fd_write(fd, iovs, iovsLength, writtenAt) {
      if (fd !== 1 && fd !== 2) return ERRNO_BADF;
      const data = view();
      let written = 0;
      let text = "";
      for (let i = 0; i < iovsLength; i++) {
        const base = data.getUint32(iovs + 8 * i, true);
        const length = data.getUint32(iovs + 8 * i + 4, true);
        text += new TextDecoder().decode(new Uint8Array(memory().buffer, base, length));
        written += length;
      }
      const lines = (pending[fd] + text).split("\n");
      pending[fd] = lines.pop();
      for (const line of lines) (fd === 1 ? console.log : console.warn)(line);
      data.setUint32(writtenAt, written, true);
      return ERRNO_SUCCESS;
    },
    fd_seek() {
      return ERRNO_BADF;
    },
    fd_close() {
      return ERRNO_BADF;
    },
    proc_exit(status) {
      throw new Error(`h2oprops.wasm ended with status ${status}`);
    },
  };
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class H2O {
  constructor(instance) {
    this.exports = instance.exports;
    this.valuesPerState = this.exports.h2o_web_state_values();
    this.answerRoom = 1 << 16;
  }

  /// Memory of n bytes from the module's allocator, freed after `use`.
  withMemory(n, use) {
    const at = this.exports.malloc(Math.max(n, 1));
    if (at === 0) throw new Error(`h2oprops.wasm has no room for ${n} bytes`);
    try {
      return use(at);
    } finally {
      this.exports.free(at);
    }
  }

  /// The JSON text h2oprops-eval writes for one request line.
  request(line) {
    const bytes = encoder.encode(line);
    return this.withMemory(bytes.length + 1, (lineAt) => {
      const heap = new Uint8Array(this.exports.memory.buffer);
      heap.set(bytes, lineAt);
      heap[lineAt + bytes.length] = 0;
      for (;;) {
        const room = this.answerRoom;
        const text = this.withMemory(room, (outAt) => {
          const length = this.exports.h2o_web_request(lineAt, outAt, room) >>> 0;
          if (length >= room) {
            this.answerRoom = length + 1;
            return null;
          }
          return decoder.decode(new Uint8Array(this.exports.memory.buffer, outAt, length));
        });
        if (text !== null) return text;
      }
    });
  }

  /// The answer of one request as objects, one per line of its JSON text.
  answer(line) {
    return this.request(line)
      .split("\n")
      .filter((l) => l !== "")
      .map((l) => JSON.parse(l));
  }

  /// States of a FLAG from the arrays of its two known values (FLAG 0: P, T;
  /// 3: rho, h; 4: rho, P; 5: rho, T; 6: h, P; 7: h, T): the values of each
  /// state in the order of the fields request, and its region.
  states(flag, first, second) {
    const n = Math.min(first.length, second.length);
    const width = this.valuesPerState;
    const bytes = 4 * n * (2 + width + 1);
    return this.withMemory(bytes, (at) => {
      const firstAt = at;
      const secondAt = at + 4 * n;
      const valuesAt = secondAt + 4 * n;
      const regionsAt = valuesAt + 4 * n * width;
      const buffer = this.exports.memory.buffer;
      const head = (a) => (ArrayBuffer.isView(a) ? a.subarray(0, n) : a.slice(0, n));
      new Float32Array(buffer, firstAt, n).set(head(first));
      new Float32Array(buffer, secondAt, n).set(head(second));
      this.exports.h2o_web_states(flag, firstAt, secondAt, n, valuesAt, regionsAt);
      const after = this.exports.memory.buffer;
      return {
        width,
        values: new Float32Array(after, valuesAt, n * width).slice(),
        regions: new Int32Array(after, regionsAt, n).slice(),
      };
    });
  }
}

/// Loads the module (by default h2oprops.wasm beside this file).
export async function load(source = new URL("h2oprops.wasm", import.meta.url)) {
  let memory = null;
  const imports = { wasi_snapshot_preview1: systemInterface(() => memory) };
  let instance;
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) {
    ({ instance } = await WebAssembly.instantiate(source, imports));
  } else if (typeof WebAssembly.instantiateStreaming === "function" && typeof fetch === "function") {
    const response = fetch(source);
    try {
      ({ instance } = await WebAssembly.instantiateStreaming(response, imports));
    } catch (error) {
      // A server that does not label the module application/wasm.
      const bytes = await (await fetch(source)).arrayBuffer();
      ({ instance } = await WebAssembly.instantiate(bytes, imports));
    }
  } else {
    throw new Error("no way to fetch h2oprops.wasm here: pass its bytes to load()");
  }
  memory = instance.exports.memory;
  instance.exports._initialize();
  return new H2O(instance);
}
