// Numbers of the answers as the page shows them. Every value of the library
// is a float; the JSON answer writes it as its shortest decimal, and the page
// shows it as C's printf("%.9g") of that float, which names every float
// uniquely. Both steps are exact here, by integer arithmetic on BigInt, so
// that the text is the one a program of the project would print.

const word = new DataView(new ArrayBuffer(4));

function bitsOf(x) {
  word.setFloat32(0, x);
  return word.getUint32(0);
}

function floatOfBits(bits) {
  word.setUint32(0, bits >>> 0);
  return word.getFloat32(0);
}

/// A finite non-zero float as m * 2^e with an integer m.
function binaryParts(x) {
  const bits = bitsOf(Math.abs(x));
  const exponent = bits >>> 23;
  const fraction = bits & 0x7fffff;
  if (exponent === 0) return { m: BigInt(fraction), e: -149, bottom: true };
  return { m: BigInt(fraction | 0x800000), e: exponent - 150, bottom: fraction === 0 };
}

/// Compares a * 10^p with b * 2^q (a, b non-negative BigInt): -1, 0 or 1.
function compare(a, p, b, q) {
  let left = a;
  let right = b;
  if (p >= 0) left *= 10n ** BigInt(p);
  else right *= 10n ** BigInt(-p);
  if (q >= 0) right <<= BigInt(q);
  else left <<= BigInt(-q);
  return left < right ? -1 : left > right ? 1 : 0;
}

/// The float a decimal text names, correctly rounded (ties to even). Reading
/// it as a double and rounding that to float is right for all but a handful
/// of floats, whose decimal lies within a double's rounding of a midpoint
/// between two floats (7.038531e-26 is one); so the float found that way is
/// checked against the midpoints beside it and moved by one where it must be.
export function floatOf(text) {
  const guess = Math.fround(Number(text));
  const parts = /^([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$/.exec(String(text).trim());
  if (!Number.isFinite(guess) || guess === 0 || parts === null) return guess;
  const fraction = parts[3] ?? "";
  const digits = BigInt((parts[2] || "0") + fraction);
  const p = Number(parts[4] ?? 0) - fraction.length;
  const { m, e, bottom } = binaryParts(guess);
  // The midpoints to the next float up and down (the one down is nearer
  // where m is the least of its binade).
  const up = compare(digits, p, 2n * m + 1n, e - 1);
  const lowerNearer = bottom && m === 0x800000n && e > -149;
  const down = lowerNearer ? compare(digits, p, 4n * m - 1n, e - 2) : compare(digits, p, 2n * m - 1n, e - 1);
  const odd = (m & 1n) === 1n;
  // One step in the bits is one float further from zero or nearer to it,
  // whatever the sign.
  const bits = bitsOf(guess);
  if (up > 0 || (up === 0 && odd)) return floatOfBits(bits + 1);
  if (down < 0 || (down === 0 && odd)) return floatOfBits(bits - 1);
  return guess;
}

/// printf("%.*g", precision, x) of a float, exactly, with the C library's
/// rounding of a tie to even.
export function formatG(x, precision = 9) {
  if (Number.isNaN(x)) return "nan";
  if (x === Infinity) return "inf";
  if (x === -Infinity) return "-inf";
  const sign = x < 0 || Object.is(x, -0) ? "-" : "";
  if (x === 0) return sign + "0";
  // x as num / den exactly.
  const { m, e } = binaryParts(x);
  const num = e >= 0 ? m << BigInt(e) : m;
  const den = e >= 0 ? 1n : 1n << BigInt(-e);
  const limit = 10n ** BigInt(precision);
  let k = Math.floor(Math.log10(Math.abs(x)));
  let digits;
  for (;;) {
    const shift = k - precision + 1;
    let a = num;
    let b = den;
    if (shift >= 0) b *= 10n ** BigInt(shift);
    else a *= 10n ** BigInt(-shift);
    let q = a / b;
    if (q >= limit) {
      k += 1;
      continue;
    }
    if (q < limit / 10n) {
      k -= 1;
      continue;
    }
    const r2 = 2n * (a - q * b);
    if (r2 > b || (r2 === b && (q & 1n) === 1n)) q += 1n;
    if (q === limit) {
      q /= 10n;
      k += 1;
    }
    digits = q.toString();
    break;
  }
  const trim = (s) => s.replace(/0+$/, "");
  if (k < -4 || k >= precision) {
    const rest = trim(digits.slice(1));
    const exponent = Math.abs(k) < 10 ? "0" + Math.abs(k) : String(Math.abs(k));
    return `${sign}${digits[0]}${rest ? "." + rest : ""}e${k < 0 ? "-" : "+"}${exponent}`;
  }
  let whole;
  let fraction;
  if (k >= 0) {
    whole = digits.slice(0, k + 1);
    fraction = digits.slice(k + 1);
  } else {
    whole = "0";
    fraction = "0".repeat(-k - 1) + digits;
  }
  fraction = trim(fraction);
  return sign + whole + (fraction ? "." + fraction : "");
}
