% The MEX function in one Octave session (its start is slow): every row of
% the request table (the second argument; the first is the folder of the MEX
% file) printed as "request TEXT", then "name value" per field or "refused
% REASON", for the comparison with h2oprops-eval; then the other forms of
% the gateway. A failed check is printed as "FAIL ..." and the exit status is 1.
args = argv();
addpath(args{1});
failures = 0;
function failures = check(failures, ok, what)
  if ~ok
    printf('FAIL %s\n', what);
    failures = failures + 1;
  end
end

% The table, each request as its keyword text.
lines = strsplit(fileread(args{2}), "\n");
for k = 1:numel(lines)
  request = lines{k};
  if isempty(request) || request(1) == '#'
    continue;
  end
  printf('request %s\n', request);
  try
    s = h2oprops('state', request);
  catch err
    failures = check(failures, strcmp(err.identifier, 'h2oprops:refused'), ...
                     ['identifier of a refusal: ' err.identifier]);
    printf('refused %s\n', regexprep(err.message, '^h2oprops: ', ''));
    continue;
  end
  for name = fieldnames(s)'
    value = s.(name{1});
    if ischar(value)
      printf('%s %s\n', name{1}, value);
    else
      printf('%s %.9g\n', name{1}, value);
    end
  end
end

% Names and values, alone and as arrays: a struct of arrays shaped like them.
one = h2oprops('state', 'flag=6 P=1 h=2900 method=bracketed');
pairs = h2oprops('state', 'flag', 6, 'P', 1, 'h', 2900, 'method', 'bracketed');
failures = check(failures, isequaln(one, pairs), 'names and values are the keyword text');
failures = check(failures, isequal(fieldnames(one), h2oprops('fields')), ...
                 'the struct has the fields in order');
many = h2oprops('state', 'flag', 6, 'P', [1 2; 1 3], 'h', 2900, 'method', 'bracketed');
failures = check(failures, isequal(size(many.temperature), [2 2]), 'a struct of 2x2 arrays');
failures = check(failures, isequal(many.temperature(1, 1), one.temperature) && ...
                 isequal(many.temperature(2, 1), one.temperature), 'its elements');
failures = check(failures, iscell(many.region) && isequal(size(many.region), [2 2]) && ...
                 strcmp(many.region{1, 1}, one.region), 'texts as a cell array');
second = h2oprops('state', 'flag=6 P=2 h=2900 method=bracketed');
failures = check(failures, isequal(many.h(1, 2), second.h), 'another element');
far = h2oprops('state', 'flag', 6, 'P', [1 1], 'h', [2900 -1e9], 'method', 'bracketed');
failures = check(failures, strcmp(far.outcome{2}, 'no-state') && ...
                 strcmp(far.outcome{1}, 'found'), 'an element without a state');
iterations = h2oprops('state', 'flag', 3, 'rho', 50, 'h', 2000, 'maxiter', 2);
failures = check(failures, iterations.iterations == 2 && iterations.converged == 0, ...
                 'an integer keyword');

% The pairs without a FLAG, by names and values as by the keyword text, from
% FLAG 0 states of both single phases and a FLAG 1 mixture: each answer holds
% the pair and is shown as the direct evaluation of the state it found.
origins = h2oprops('state', 'flag', 0, 'P', [1 10 1 15], 'T', [100 250 300 420]);
mixture = h2oprops('state', 'flag', 1, 'P', [1 7], 'x', [0.5 0.25]);
pairs = {'P', 's'; 'T', 's'; 'P', 'e'; 'T', 'e'; 'h', 's'; 'rho', 'e'};
fields = struct('P', 'pressure', 'T', 'temperature', 'h', 'h', 'rho', 'rho', 's', 's', 'e', 'e');
for k = 1:rows(pairs)
  first = pairs{k, 1};
  second = pairs{k, 2};
  what = [first ',' second];
  sources = {origins};
  if ~strcmp(first, 'T')  % the saturation temperature of a mixture is not quite its own T
    sources{end + 1} = mixture;
  end
  for source = sources
    o = source{1};
    a = o.(fields.(first));
    b = o.(fields.(second));
    t = h2oprops('state', first, a, second, b);
    failures = check(failures, all(strcmp(t.pair, what)) && all(strcmp(t.outcome, 'found')), ...
                     [what ': found']);
    failures = check(failures, isequal(t.region, o.region), [what ': its region']);
    failures = check(failures, all(abs(t.(fields.(second)) - b) <= 1e-4 * abs(b) + 1e-4), ...
                     [what ': holds the pair']);
    one = h2oprops('state', sprintf('%s=%.9g %s=%.9g', first, a(2), second, b(2)));
    failures = check(failures, isequaln(one.h, t.h(2)) && isequaln(one.iterations, ...
                     t.iterations(2)), [what ': the keyword text']);
    if strcmp(o.region{1}, 'saturated')
      d = h2oprops('state', 'flag', 1, 'P', t.pressure, 'x', t.quality);
    else
      d = h2oprops('state', 'flag', 0, 'P', t.pressure, 'T', t.temperature);
    end
    for name = {'rho', 'h', 's', 'e', 'cp', 'mu', 'drhoDp', 'sound'}
      failures = check(failures, isequaln(d.(name{1}), t.(name{1})), ...
                       [what ': the direct evaluation, ' name{1}]);
    end
  end
end
below = h2oprops('state', 'rho', 0.498035789, 'e', 2568.96729, 'side', 'below');
above = h2oprops('state', 'rho', 0.498035789, 'e', 2568.96729, 'side', 'above');
failures = check(failures, strcmp(below.outcome, 'ambiguous') && below.severalInPhase == 1 && ...
                 above.temperature > below.temperature + 50, 'two states of rho, e by side');
far = h2oprops('state', 'P', [1 1], 's', [7.1199665 70]);
failures = check(failures, strcmp(far.outcome{1}, 'found') && strcmp(far.outcome{2}, 'no-state'), ...
                 'a pair without a state among good ones');

% Errors with identifiers.
function id = identifier(varargin)
  id = '';
  try
    h2oprops(varargin{:});
  catch err
    id = err.identifier;
  end
end
failures = check(failures, strcmp(identifier('state', 'flag', 6, 'P', [1 2], 'h', 2900), ''), ...
                 'two elements');
failures = check(failures, strcmp(identifier('state', 'flag', 6, 'P', [1 -1 NaN], 'h', 2900), ...
                                  'h2oprops:refused'), 'an element refused');
failures = check(failures, strcmp(identifier('state', 'flag', 6, 'P'), 'h2oprops:badArgument'), ...
                 'a name without its value');
failures = check(failures, strcmp(identifier('state', 'flag', 6, 'P', [1 2], 'h', [1 2 3]), ...
                                  'h2oprops:badArgument'), 'arrays of different sizes');
failures = check(failures, strcmp(identifier('NOPE', 1), 'h2oprops:unknownName'), 'an unknown name');
failures = check(failures, strcmp(identifier('state', 'P', [1 NaN], 's', 7), 'h2oprops:refused'), ...
                 'a pair without a FLAG, NaN');
failures = check(failures, strcmp(identifier('state', 'P', 1, 's', 7, 'method', 'newton'), ...
                                  'h2oprops:refused'), 'a pair without a FLAG, method=newton');
failures = check(failures, strcmp(identifier('TSAT', 1, 2), 'h2oprops:badArgument'), ...
                 'too many arguments');
failures = check(failures, strcmp(identifier(), 'h2oprops:badArgument'), 'no arguments');

% Correlations on arrays of any shape, a scalar broadcast.
p = reshape([0.101325 1 7 30 2 3], [1 2 3]);
[t, warned] = h2oprops('TSAT', p);
failures = check(failures, isequal(size(t), [1 2 3]) && isequal(size(warned), [1 2 3]), ...
                 'TSAT keeps the shape');
failures = check(failures, single(t(1)) == single(99.9934) && warned(4) && ~warned(1), ...
                 'TSAT values and warnings');
h = h2oprops('HFSUB', [1 5 10], 100);
failures = check(failures, isequal(size(h), [1 3]) && h(3) == h2oprops('HFSUB', 10, 100), ...
                 'a scalar broadcast');
names = h2oprops('correlations');
failures = check(failures, any(strcmp(names, 'TSAT')) && any(strcmp(names, 'HFSUB')), ...
                 'the correlation names');
failures = check(failures, ischar(h2oprops('version')), 'the version');

exit(failures > 0);
